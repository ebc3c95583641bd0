/*
 * Teaches drawing on the first level of the first two themes with a text and a finger that keeps
 * tracing a sample line. Start picks the lesson, Combo (0) or Couple (1), shows the parts and
 * starts the routine that animates them once the level is there. FingerPath works the points out
 * from the pets' markers, so it stays empty until the level has spawned. A finished line, a win or
 * a loss ends the lesson through StopTutorial, and _isStopped keeps a routine that is still
 * waiting from starting the animation afterwards.
 */
#include "game/assist/TutorialModel.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/FindObjects.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"
#include "game/drawing/LineDrawer.h"
#include "game/level/LevelSystemModel.h"
#include "game/level/SpawnerManager.h"

namespace hl {

HL_REGISTER_COMPONENT(TutorialModel);

namespace {
// The Couple finger path, relative to the path centre before the asset's scale: a rising then
// falling stroke.
constexpr Vec2 _constCoupleStart{-1.45f, -0.15f};
// With centre (1, 2) and scale (2, 1), the start lands at (-1.9, 1.85), this top at (1.6, 4) and
// the end at (5.6, 1.85).
constexpr Vec2 _constCoupleTop{0.3f, 2.0f};
constexpr Vec2 _constCoupleEnd{2.3f, -0.15f};
}  // namespace

void TutorialModel::Reflect(TypeBuilder<TutorialModel>& t) {
    t.Field("_tutorialData", &TutorialModel::_tutorialData)
        .Field("_levelSystemModel", &TutorialModel::_levelSystemModel)
        .Field("_fingerTransform", &TutorialModel::_fingerTransform)
        .Field("_tutorialTextRect", &TutorialModel::_tutorialTextRect)
        .Field("_tutorialText", &TutorialModel::_tutorialText)
        .Field("_tutorialPunchScale", &TutorialModel::_tutorialPunchScale);
}

void TutorialModel::Awake() {
    if (!_levelSystemModel) _levelSystemModel.Reset(FindObjectOfType<LevelSystemModel>());
    _spawnerManager.Reset(FindObjectOfType<SpawnerManager>());
    // Falls back to the built-in defaults, so the methods below can use _tutorialData without a
    // null check.
    if (!_tutorialData) _tutorialData = std::make_shared<TutorialData>();
    _subscriptions.Add(LineDrawer::OnDrawEndedStartRound, [this] { StopTutorial(); });
    // A level can also end without a line (skipped): the lesson is over then too.
    _subscriptions.Add(GameManager::OnGameWonDetected, [this] { StopTutorial(); });
    _subscriptions.Add(GameManager::OnGameLostDetected, [this] { StopTutorial(); });
    // The level may spawn before or after Start. If it comes later, Start found no path and the
    // finger is put on its first point here; if it came earlier, the flag lets Start place it.
    _subscriptions.Add(SpawnerManager::OnLevelSpawned, [this](Transform*) {
        _isLevelSpawned = true;
        std::vector<Vec2> path = FingerPath();
        if (_tutorialIndex >= 0 && !path.empty())
            if (Transform* finger = _fingerTransform.Get()) finger->SetPosition({path[0].x, path[0].y, 0});
    });
}

void TutorialModel::OnDestroy() {
    _subscriptions.Clear();
}

void TutorialModel::Start() {
    GameManager* gm = GameManager::Instance();
    LevelSystemModel* levels = _levelSystemModel.Get();
    // Other levels leave here with no lesson chosen, so the finger and text are not switched on
    // and no routine runs.
    if (!gm || !levels || levels->LevelNumber() != 1) return;
    const auto& themes = gm->ArrayOfGameThemes();
    const GameThemeLevelsPtr& active = gm->ActivatedGameTheme();
    if (!active) return;
    // Themes are compared by pointer, so the active one must be the very object held in the
    // manager's list. The size checks cover a list with fewer than two themes.
    if (themes.size() > 0 && active == themes[0]) {
        _tutorialIndex = 0;
    } else if (themes.size() > 1 && active == themes[1]) {
        _tutorialIndex = 1;
    } else {
        return;
    }
    if (Text* text = _tutorialText.Get())
        text->SetText(_tutorialIndex == 0 ? _tutorialData->comboText : _tutorialData->coupleText);
    if (Transform* finger = _fingerTransform.Get()) {
        finger->gameObject()->SetActive(true);
        std::vector<Vec2> path = FingerPath();
        if (!path.empty()) finger->SetPosition({path[0].x, path[0].y, 0});
    }
    if (RectTransform* rect = _tutorialTextRect.Get()) rect->gameObject()->SetActive(true);
    StartRoutine(StartTutorial(_tutorialIndex));
}

// Averages the live markers and adds the lesson's offset. Markers at (-1, 0) and (3, 2) with an
// offset of (0, 0.5) give (1, 1.5). Null markers are not counted, and with none left the centre is
// the offset alone, which also avoids dividing by zero.
Vec2 TutorialModel::PathCentre() const {
    Vec2 sum{0, 0};
    int count = 0;
    if (SpawnerManager* spawner = _spawnerManager.Get())
        for (const Ref<Transform>& marker : spawner->ListOfFrogSpawnPoints())
            if (Transform* t = marker.Get()) {
                sum += t->position().xy();
                ++count;
            }
    Vec2 centre = count ? sum / static_cast<float>(count) : Vec2{0, 0};
    return centre + (_tutorialIndex == 1 ? _tutorialData->couplePathCentre : _tutorialData->comboPathCentre);
}

std::vector<Vec2> TutorialModel::FingerPath() const {
    // The tilemap check covers a level that was already there before this component subscribed to
    // the spawn event.
    if (!_isLevelSpawned && !(_spawnerManager && _spawnerManager->LevelTilemap())) return {};
    Vec2 c = PathCentre();
    if (_tutorialIndex == 0) {
        // Both values are offsets of the first corner, and the others mirror it. With x -1.5, y
        // -1.45 and centre (0, 0) the finger goes from (-1.5, -1.45) up to (-1.5, 1.45), across to
        // (1.5, 1.45) and down to (1.5, -1.45), leaving the bottom open.
        float x = _tutorialData->xComboPosition, y = _tutorialData->yComboPosition;
        // Three sides of a rectangle: along y, across, back.
        return {c + Vec2{x, y}, c + Vec2{x, -y}, c + Vec2{-x, -y}, c + Vec2{-x, y}};
    }
    if (_tutorialIndex == 1) {
        Vec2 k = _tutorialData->couplePathScale;
        auto stretched = [k](Vec2 p) { return Vec2{p.x * k.x, p.y * k.y}; };
        return {c + stretched(_constCoupleStart), c + stretched(_constCoupleTop), c + stretched(_constCoupleEnd)};
    }
    return {};
}

// Expects 0 or 1, the same value as _tutorialIndex; for another index FingerPath would stay empty
// and the wait for it would not end.
Routine TutorialModel::StartTutorial(int modeIndex) {
    co_await WaitForSeconds{0.3f};
    // A line finished (or the level ended) during the wait has already faded the tutorial away.
    if (_isStopped) co_return;
    while (FingerPath().empty()) co_await NextFrame{};
    // Checked again because the lesson may have ended while the loop was waiting for the level.
    if (_isStopped) co_return;
    if (RectTransform* rect = _tutorialTextRect.Get())
        DOPunchScale(rect->transform(), _tutorialPunchScale, _constPulseSeconds, 0, 1)
            ->SetLoops(-1)
            ->SetEase(Ease::Linear);
    Transform* finger = _fingerTransform.Get();
    if (!finger || (modeIndex != 0 && modeIndex != 1)) co_return;
    // Cannot be empty: the loop above saw a path, and the routine has not been suspended since.
    std::vector<Vec2> path = FingerPath();
    finger->SetPosition({path[0].x, path[0].y, 0});
    SequencePtr sequence = Sequence::Create();
    if (modeIndex == 0) {
        // Neighbouring corners differ in one coordinate, so each step moves a single axis; the
        // Couple strokes are slanted and need both.
        sequence->Append(DOMoveY(finger, path[1].y, _constStepSeconds));
        sequence->Append(DOMoveX(finger, path[2].x, _constStepSeconds));
        sequence->Append(DOMoveY(finger, path[3].y, _constStepSeconds));
    } else {
        sequence->Append(DOMove(finger, {path[1].x, path[1].y, 0}, _constStepSeconds));
        sequence->Append(DOMove(finger, {path[2].x, path[2].y, 0}, _constStepSeconds));
    }
    // Restart makes the finger jump back to the first point for each pass rather than trace the
    // line backwards. The loop has no end of its own; StopTutorial kills it.
    sequence->SetLoops(-1, LoopType::Restart)->SetEase(Ease::Linear);
}

void TutorialModel::StopTutorial() {
    // Several events can end the same round, such as the finished line and then the win, so only
    // the first one starts the fades. A negative index means no lesson is running.
    if (_tutorialIndex < 0 || _isStopped) return;
    _isStopped = true;
    Transform* finger = _fingerTransform.Get();
    if (SpriteRenderer* sprite = finger ? finger->gameObject()->GetComponent<SpriteRenderer>() : nullptr)
        DOFade(sprite, 0, _constFadeSeconds)->OnComplete([finger] { Tweens::Kill(finger); });
    // The pulse runs on the rect's transform, not on the text being faded, so it has to be killed
    // separately. That waits for the end of the fade, so the text does not freeze while still
    // visible.
    RectTransform* rect = _tutorialTextRect.Get();
    if (Text* text = _tutorialText.Get())
        DOFade(text, 0, _constFadeSeconds)->OnComplete([rect] {
            if (rect) Tweens::Kill(rect->transform());
        });
}

}  // namespace hl
