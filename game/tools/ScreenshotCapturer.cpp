/*
 * Makes a level's hint picture from the running game scene. Each spawned level has its start poses
 * recorded, because the pieces have moved by the time the button is pressed. The button starts
 * CaptureRoutine, which waits for PrepareTheScene to pause, hide, place and freeze things, grabs
 * the screen, saves it under PictureName and calls RestoreTheScene. What was hidden, shown or
 * frozen is noted in lists on the way in, and restoring works from those lists, so a change made
 * without an entry there needs its own undo step.
 */
#include "game/tools/ScreenshotCapturer.h"

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Scene.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "game/assist/HintSystemModel.h"
#include "game/core/GameManager.h"
#include "game/creatures/Bee.h"
#include "game/creatures/FrogObjectManager.h"
#include "game/drawing/LineDrawer.h"
#include "game/drawing/LineModifier.h"
#include "game/drawing/LineTerrainModifier.h"
#include "game/level/LevelSystemModel.h"
#include "game/level/SpawnerManager.h"
#include "game/ui/UIGameSceneModel.h"
#include "game/ui/UIGameScenePresenter.h"

namespace hl {

HL_REGISTER_COMPONENT(ScreenshotCapturer);

namespace {

// Tests activity in the hierarchy, so a piece under an inactive parent does not count even if its
// own flag is on.
bool IsActiveTagged(Transform* child, const char* tag) {
    return child->gameObject()->CompareTag(tag) && child->gameObject()->activeInHierarchy();
}

bool IsActiveOnLayer(Transform* child, int layer) {
    return child->gameObject()->layer() == layer && child->gameObject()->activeInHierarchy();
}

}  // namespace

void ScreenshotCapturer::Reflect(TypeBuilder<ScreenshotCapturer>& t) {
    // These references may be set from content; Awake searches only for the three single ones that
    // were left empty.
    t.Field("_spawnerManager", &ScreenshotCapturer::_spawnerManager)
        .Field("_levelSystemModel", &ScreenshotCapturer::_levelSystemModel)
        .Field("_uiGameSceneModel", &ScreenshotCapturer::_uiGameSceneModel)
        .Field("_arrayOfUICanvases", &ScreenshotCapturer::_arrayOfUICanvases);
}

void ScreenshotCapturer::Awake() {
    // The spawner, the progression and the in-game screen sit in other content files.
    if (!_spawnerManager) _spawnerManager.Reset(FindObjectOfType<SpawnerManager>());
    if (!_levelSystemModel) _levelSystemModel.Reset(FindObjectOfType<LevelSystemModel>());
    if (!_uiGameSceneModel) _uiGameSceneModel.Reset(FindObjectOfType<UIGameSceneModel>());
    // The poses have to be taken at this event, before play moves the pieces.
    _subscriptions.Add(SpawnerManager::OnLevelSpawned, [this](Transform* level) { RecordStartPoses(level); });
    // The take-screenshot button is on the in-game screen.
    if (UIGameScenePresenter* screen = FindObjectOfType<UIGameScenePresenter>())
        if (Button* button = screen->takeScreenshotButton())
            button->onClick().AddListener([this] { TakeAScreenshot(); });
}

void ScreenshotCapturer::OnDestroy() {
    // The level callback holds this component's pointer, so it must not outlive the component.
    _subscriptions.Clear();
}

void ScreenshotCapturer::TakeAScreenshot() {
    if (_isCapturing) return;
    // The button stays off until CaptureRoutine has put the scene back and turns it on again.
    EnableButton(false);
    StartRoutine(CaptureRoutine());
}

void ScreenshotCapturer::EnableButton(bool isEnabled) {
    if (UIGameSceneModel* ui = _uiGameSceneModel.Get()) ui->EnableOrDisableTakeScreenshotButton(isEnabled);
}

// Both sources are needed: without a name by number there is no picture at all, even if the level
// name has a theme part. With the theme part "Spring_Level7" the result is "/Spring_Level7.png";
// the leading slash lets the caller append it straight to the data folder.
std::optional<std::string> ScreenshotCapturer::PictureName() const {
    LevelSystemModel* levels = _levelSystemModel.Get();
    if (!levels) return std::nullopt;
    std::optional<std::string> byNumber = levels->GetLevelNameForScreenshot();
    if (!byNumber) return std::nullopt;
    // The level number in the testing list names the picture only while the list's numbers
    // match the level names; the hint loader reads the name, so the name wins.
    std::optional<std::string> theme = HintSystemModel::LevelThemeOf(levels->LevelName());
    if (!theme) return byNumber;
    std::string byName = "/" + *theme + ".png";
    if (byName != *byNumber)
        Log::Warning("Screenshot: level " + levels->LevelName() + " is number " +
                     std::to_string(levels->LevelNumber()) + " of its testing list; saving it as " + byName);
    return byName;
}

Routine ScreenshotCapturer::CaptureRoutine() {
    _isCapturing = true;
    co_await PrepareTheScene();
    // The screen is read only at the end of a frame that follows the preparation, so the picture
    // shows the arranged scene.
    co_await WaitForEndOfFrame{};
    std::shared_ptr<Texture> picture = RenderSystem::CaptureScreen();
    std::optional<std::string> name = PictureName();
    Log::Info("Screenshot name: " + name.value_or(""));
    // Cleared before the attempt, so a missing name or a failed write leaves "" rather than the
    // path of an earlier picture.
    _lastPicturePath.clear();
    if (name) {
        std::string folder = DataDir::Path().string();
        if (picture && picture->SavePNG(folder + *name)) {
            _lastPicturePath = folder + *name;
            Log::Info("Screenshot taken, under: " + folder + *name);
        } else {
            Log::Error("Screenshot: cannot write " + folder + *name + (picture ? "" : " (nothing is drawn)"));
        }
    }
    // Outside the name check on purpose: the scene was changed above whether or not a picture
    // could be saved.
    RestoreTheScene();
    EnableButton(true);
    _isCapturing = false;
}

void ScreenshotCapturer::RecordStartPoses(Transform* level) {
    // Poses of the previous level are dropped first, and a null level leaves the list empty.
    _startPoses.clear();
    if (!level) return;
    // The world pose serves PlaceAtStart; the local position serves the spider, which is put back
    // relative to its holder.
    auto record = [this](Transform* t) {
        _startPoses.push_back({Ref<Transform>(t), t->position(), t->rotation(), t->localPosition()});
    };
    for (Transform* child : level->children()) {
        record(child);
        // The spider hangs under its holder; a cracked tree's halves and a balance's plank are
        // children too.
        for (Transform* grandChild : child->children()) record(grandChild);
    }
}

// Returns null for a piece that was not recorded, such as one nested deeper than two levels or
// added after the spawn. The pointer is good only until the next level is recorded.
const ScreenshotCapturer::StartPose* ScreenshotCapturer::StartOf(Transform* t) const {
    for (const StartPose& p : _startPoses)
        if (p.transform.Get() == t) return &p;
    return nullptr;
}

// Makes every body under the object static and remembers its former type. Call it once per object
// in a capture: a second call would note Static as the former type, and restoring would then leave
// the body static.
void ScreenshotCapturer::Freeze(GameObject* object) {
    if (!object) return;
    for (Rigidbody2D* body : object->GetComponentsInChildren<Rigidbody2D>()) {
        _frozen.push_back({Ref<Rigidbody2D>(body), body->bodyType()});
        body->SetBodyType(RigidbodyType2D::Static);
    }
}

// Leaves a piece without a recorded pose where it is. The recorded depth is not used, z becomes 0;
// without keepRotation the piece is set upright instead of to its start angle.
void ScreenshotCapturer::PlaceAtStart(Transform* t, bool keepRotation) {
    const StartPose* start = StartOf(t);
    if (!start) return;
    t->SetPosition({start->position.x, start->position.y, 0});
    t->SetRotation(keepRotation ? start->rotation : 0.0f);
}

void ScreenshotCapturer::SetDefaultPose(GameObject* object, bool isDefault) {
    if (!object) return;
    if (Animator* animator = object->GetComponentInChildren<Animator>()) animator->SetBool("Default", isDefault);
}

Routine ScreenshotCapturer::PrepareTheScene() {
    _hidden.clear();
    _shown.clear();
    _frozen.clear();
    // The round stands still while the picture is made.
    if (GameManager* gm = GameManager::Instance()) {
        // RestoreTheScene sets this state again, so it has to be read before the pause.
        _stateBeforeCapture = gm->GameState();
        gm->SetGameState(GameState::Paused);
    }
    auto hide = [this](GameObject* object) {
        // Objects that are already off are not listed, otherwise restoring would switch on things
        // that were hidden before the capture.
        if (!object || !object->activeSelf()) return;
        object->SetActive(false);
        _hidden.emplace_back(object);
    };
    if (!_arrayOfUICanvases.empty()) {
        // A given list replaces the search completely; canvases outside it stay visible.
        for (const Ref<GameObject>& canvas : _arrayOfUICanvases) hide(canvas.Get());
    } else {
        // No list given: every canvas of the game scene.
        for (Canvas* canvas : FindObjectsOfType<Canvas>())
            if (!canvas->transform()->parent() && canvas->gameObject()->scene() == gameObject()->scene())
                hide(canvas->gameObject());
    }
    SpawnerManager* spawner = _spawnerManager.Get();
    if (spawner)
        for (Bee* bee : spawner->ListOfBees()) hide(bee->gameObject());

    if (spawner) {
        std::vector<FrogObjectManager*> pets = spawner->ListOfFrogs();
        for (FrogObjectManager* pet : pets) {
            // Pets use their own default position, not the poses recorded at the spawn.
            Vec2 start = pet->DefaultPosition();
            pet->transform()->SetPosition({start.x, start.y, 0});
            pet->transform()->SetRotation(0);
            Freeze(pet->gameObject());
        }
        for (FrogObjectManager* pet : pets) SetDefaultPose(pet->gameObject(), true);
    }
    // The drawn line is the first child of the drawer (the drawer forgets it once released).
    if (LineDrawer* drawer = FindObjectOfType<LineDrawer>())
        if (LineModifier* line = drawer->transform()->childCount() > 0
                                     ? drawer->transform()->GetChild(0)->gameObject()->GetComponent<LineModifier>()
                                     : nullptr) {
            Vec2 drawnAt = line->DefaultPosition();
            line->transform()->SetPosition({drawnAt.x, drawnAt.y, 0});
            line->transform()->SetRotation(0);
            Freeze(line->gameObject());
        }

    if (Transform* level = spawner ? spawner->LevelTilemap() : nullptr) {
        for (Transform* child : level->children()) {
            GameObject* object = child->gameObject();
            // Only areas that were off are listed, so those already visible stay on after the
            // capture.
            if (object->CompareTag("Restricted Area") && !object->activeSelf()) {
                object->SetActive(true);
                _shown.emplace_back(object);
            }
            if (IsActiveTagged(child, "Beetle") || IsActiveTagged(child, "Crocodile")) {
                Freeze(object);
                // Beetles and crocodiles keep the angle they started with, while bombs and spike
                // balls below are turned to 0.
                PlaceAtStart(child, true);
                SetDefaultPose(object, true);
            }
            if (IsActiveTagged(child, "Spider") && child->childCount() > 0) {
                // The tag sits on the holder and the spider is its first child. The thread's end
                // is read after the spider has moved, so the two meet.
                Transform* spider = child->GetChild(0);
                if (const StartPose* start = StartOf(spider)) spider->SetLocalPosition(start->localPosition);
                if (LineRenderer* thread = object->GetComponentInChildren<LineRenderer>())
                    thread->SetPositions({{0, 0, 0}, spider->localPosition()});
            }
            if (IsActiveOnLayer(child, _constBombLayer) || IsActiveOnLayer(child, _constSpikeBallLayer)) {
                Freeze(object);
                PlaceAtStart(child, false);
            }
            if (IsActiveTagged(child, "CrackedTree")) {
                Freeze(object);
                // The halves are children of the tagged piece, which is why RecordStartPoses goes
                // down a second level.
                for (Transform* half : child->children()) PlaceAtStart(half, true);
            }
            if (IsActiveTagged(child, "LineTerrain"))
                if (LineTerrainModifier* terrain = object->GetComponent<LineTerrainModifier>())
                    terrain->ResetOrContinueLineTerrain(true);
            if (IsActiveTagged(child, "Balance") && child->childCount() > 1) {
                // The plank is the second child, hence the check for more than one. It is set
                // level whatever its recorded angle, and only the plank is frozen.
                Transform* plank = child->GetChild(1);
                plank->SetRotation(0);
                Freeze(plank->gameObject());
            }
        }
    }
    // Gives the poses and animators set above one second to settle before CaptureRoutine goes on.
    co_await WaitForSeconds{_constSettleSeconds};
}

// Undoes the visibility, body types, default poses and line terrain, skipping objects destroyed
// meanwhile. Positions are not rewound: play goes on from where the pieces were placed.
void ScreenshotCapturer::RestoreTheScene() {
    for (const Ref<GameObject>& object : _hidden)
        if (GameObject* o = object.Get()) o->SetActive(true);
    _hidden.clear();
    for (const Ref<GameObject>& object : _shown)
        if (GameObject* o = object.Get()) o->SetActive(false);
    _shown.clear();
    for (const Frozen& f : _frozen)
        if (Rigidbody2D* body = f.body.Get()) body->SetBodyType(f.type);
    _frozen.clear();
    if (SpawnerManager* spawner = _spawnerManager.Get()) {
        for (FrogObjectManager* pet : spawner->ListOfFrogs()) SetDefaultPose(pet->gameObject(), false);
        if (Transform* level = spawner->LevelTilemap())
            for (Transform* child : level->children()) {
                GameObject* object = child->gameObject();
                if (IsActiveTagged(child, "Beetle") || IsActiveTagged(child, "Crocodile")) SetDefaultPose(object, false);
                if (IsActiveTagged(child, "LineTerrain"))
                    if (LineTerrainModifier* terrain = object->GetComponent<LineTerrainModifier>())
                        terrain->ResetOrContinueLineTerrain(false);
            }
    }
    // Comes last, so the round resumes only after the bodies and objects are back.
    if (GameManager* gm = GameManager::Instance()) gm->SetGameState(_stateBeforeCapture);
}

}  // namespace hl
