/*
 * Loads a level asset and fills it with hives, pets and bees at the places its tagged markers
 * give, then sets them moving when the round starts. SpawnLevel starts a routine that waits for
 * the asset and passes the root to PopulateLevel, which builds the lists the later steps share.
 * OnLevelSpawned is raised last, when the lists are complete. The bees wait idle until the drawing
 * ends and StartRound releases them, and a lost round turns the pets sad. ChangeCharacters has to
 * come before the level has loaded to affect its pets.
 */
#include "game/level/SpawnerManager.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Tilemap.h"
#include "game/core/GameManager.h"
#include "game/core/GameSeams.h"
#include "game/core/LevelData.h"
#include "game/creatures/Bee.h"
#include "game/creatures/FrogObjectManager.h"
#include "game/drawing/CameraResizeManager.h"
#include "game/drawing/LineDrawer.h"
#include "game/level/LevelTypeIdentifier.h"

namespace hl {

HL_REGISTER_COMPONENT(SpawnerManager);

namespace {

constexpr float _constFirstBeeDelay = 0.75f;
constexpr Vec3 _constBiggerBeehiveScale{1.6f, 1.6f, 0};

// Strips every "(Clone)" and then the blanks at both ends, so " Level 12 (Clone)" becomes "Level
// 12". The trimming comes second because removing the suffix can leave a blank behind. A name of
// blanks alone gives an empty string.
std::string LevelNameOf(const std::string& objectName) {
    std::string name = objectName;
    const std::string clone = "(Clone)";
    for (auto at = name.find(clone); at != std::string::npos; at = name.find(clone))
        name.erase(at, clone.size());
    const char* space = " \t\r\n\f\v";
    auto first = name.find_first_not_of(space);
    if (first == std::string::npos) return "";
    auto last = name.find_last_not_of(space);
    return name.substr(first, last - first + 1);
}

// Holds the index at the last element: index 3 of 2 gives 1. A count of 0 gives 0, which is no
// valid element, so callers have to test for an empty list themselves.
int ClampIndex(int index, int count) {
    return std::clamp(index, 0, std::max(count - 1, 0));
}

}  // namespace

void SpawnerManager::Reflect(TypeBuilder<SpawnerManager>& t) {
    t.Field("_levelTypeIdentifier", &SpawnerManager::_levelTypeIdentifier)
        .Field("_cameraResizeManager", &SpawnerManager::_cameraResizeManager)
        .Field("_beeObject", &SpawnerManager::_beeObject)
        .Field("_maleFrogObject", &SpawnerManager::_maleFrogObject)
        .Field("_femaleFrogObject", &SpawnerManager::_femaleFrogObject)
        .Field("_beehiveObject", &SpawnerManager::_beehiveObject)
        .Field("_queenBeeObject", &SpawnerManager::_queenBeeObject)
        .Field("_waspObject", &SpawnerManager::_waspObject)
        .Field("_gridTransform", &SpawnerManager::_gridTransform)
        .Field("_biggerBeehiveColor", &SpawnerManager::_biggerBeehiveColor)
        .Field("_amountOfBees", &SpawnerManager::_amountOfBees);
}

void SpawnerManager::Awake() {
    _listOfBees.clear();
    _subscriptions.Add(LineDrawer::OnDrawEndedStartRound, [this]() { StartRound(); });
    _subscriptions.Add(GameManager::OnGameLostDetected, [this]() { MakeFrogsSad(); });
}

void SpawnerManager::OnDestroy() {
    _subscriptions.Clear();
    // The level was instantiated through this handle, so the handle is kept for the life of the
    // spawner and released with it.
    if (_levelAsyncHandle.value.IsValid()) _levelAsyncHandle.value.Release();
}

// Drops references that no longer resolve, so callers can use the returned pointers without a null
// check. The result may be shorter than the stored list.
std::vector<Bee*> SpawnerManager::ListOfBees() const {
    std::vector<Bee*> bees;
    for (const Ref<Bee>& bee : _listOfBees)
        if (Bee* b = bee.Get()) bees.push_back(b);
    return bees;
}

std::vector<FrogObjectManager*> SpawnerManager::ListOfFrogs() const {
    std::vector<FrogObjectManager*> frogs;
    for (const Ref<FrogObjectManager>& frog : _listOfSpawnedFrogs)
        if (FrogObjectManager* f = frog.Get()) frogs.push_back(f);
    return frogs;
}

// Returns before the level exists. Code that needs the spawned objects should wait for
// OnLevelSpawned.
void SpawnerManager::SpawnLevel(const std::string& levelObject) {
    StartRoutine(LoadLevelRoutine(levelObject));
}

void SpawnerManager::ChangeCharacters(GameObject* maleCharacter, GameObject* femaleCharacter) {
    _maleFrogObject.Reset(maleCharacter);
    _femaleFrogObject.Reset(femaleCharacter);
}

// One pet below the surface is enough for false. With no pets the answer is true.
bool SpawnerManager::AreAllFrogsUpTheWaterLevel() const {
    for (FrogObjectManager* frog : ListOfFrogs())
        if (!frog->IsFrogHigherThanTheSurfaceLevel()) return false;
    return true;
}

// The name is taken by value because the routine goes on over later frames, when the caller's
// string may be gone. The loading canvas, shown at the start, is hidden on both the succeeding and
// the failing path.
Routine SpawnerManager::LoadLevelRoutine(std::string levelObject) {
    if (GameSeams::setSceneLoadingCanvasActive) GameSeams::setSceneLoadingCanvasActive(true);
    _levelAsyncHandle = AssetLoader::InstantiateAsync(levelObject, _gridTransform.Get(), false);
    while (!_levelAsyncHandle.value.isDone()) co_await NextFrame{};

    GameObject* levelRoot = _levelAsyncHandle.value.status() == AsyncStatus::Succeeded
                                ? _levelAsyncHandle.value.result()
                                : nullptr;
    // A level that did not load leaves nothing to play, so the player is taken back to the menu
    // scene.
    if (!levelRoot) {
        if (GameManager* gm = GameManager::Instance())
            gm->EnterSceneAsync(GameManager::_constMenuSceneIndex);
    } else {
        PopulateLevel(levelRoot);
    }
    if (GameSeams::setSceneLoadingCanvasActive) GameSeams::setSceneLoadingCanvasActive(false);
}

// The name goes out before the hint picture is fetched, because the picture is found by that name.
void SpawnerManager::PopulateLevel(GameObject* levelRoot) {
    _levelTilemap.Reset(levelRoot->transform());
    _levelName = LevelNameOf(levelRoot->name());
    if (GameSeams::setLevelName) GameSeams::setLevelName(_levelName);
    if (GameSeams::fetchHintImage) GameSeams::fetchHintImage();
    if (CameraResizeManager* cameras = _cameraResizeManager.Get())
        cameras->ResizeCameras(levelRoot->GetComponent<Tilemap>());

    // The order matters from here on: the level data decides which markers count, the markers
    // place hives and pets, and each bee is given a pet that must already exist.
    ReadLevelData();
    CollectMarkers();
    CreateBeehives();
    CreateFrogs();
    CreateNormalBees();
    if (_isQueenBeeIncluded) CreateQueenBees();
    if (_isWaspIncluded) CreateWaspBees();
    CollectHazards();

    OnLevelSpawned.Raise(levelRoot->transform());
}

void SpawnerManager::ReadLevelData() {
    // Cleared first, so a level without a LevelData child has no queens, wasps or second pet. If
    // there are several such children, the last one decides.
    _isQueenBeeIncluded = false;
    _isWaspIncluded = false;
    _isInLoveIncluded = false;
    for (Transform* child : _levelTilemap->children()) {
        if (!child->gameObject()->CompareTag("LevelData")) continue;
        LevelData* data = child->gameObject()->GetComponent<LevelData>();
        if (!data) continue;
        _isQueenBeeIncluded = data->QueenBeeIncluded();
        _isWaspIncluded = data->WaspIncluded();
        _isInLoveIncluded = data->InLoveIncluded();
    }
}

// The lists keep the order of the level's children, and that order later decides which hive's bees
// go for which pet. A female marker is left out unless the level data includes the pair.
void SpawnerManager::CollectMarkers() {
    _listOfFrogSpawnPoints.clear();
    _listOfBeehiveSpawnPoints.clear();
    for (Transform* child : _levelTilemap->children()) {
        GameObject* marker = child->gameObject();
        if (marker->CompareTag("Frog SpawnPoint"))
            _listOfFrogSpawnPoints.emplace_back(child);
        else if (marker->CompareTag("FemaleFrog SpawnPoint") && _isInLoveIncluded)
            _listOfFrogSpawnPoints.emplace_back(child);
        else if (marker->CompareTag("Beehive SpawnPoint"))
            _listOfBeehiveSpawnPoints.emplace_back(child);
    }
}

void SpawnerManager::CreateBeehives() {
    GameObject* beehiveTemplate = _beehiveObject.Get();
    if (!beehiveTemplate) return;
    for (std::size_t h = 0; h < _listOfBeehiveSpawnPoints.size(); ++h) {
        Transform* marker = _listOfBeehiveSpawnPoints[h].Get();
        GameObject* hive = Instantiate(beehiveTemplate);
        hive->SetName("BEEHIVE " + std::to_string(h));
        hive->transform()->SetPosition(marker->position());
        // A level with queens or wasps gets the bigger, tinted look on all its hives, since each
        // hive then releases one of them.
        if (_isQueenBeeIncluded || _isWaspIncluded) {
            hive->transform()->SetLocalScale(_constBiggerBeehiveScale);
            if (SpriteRenderer* sprite = hive->GetComponent<SpriteRenderer>())
                sprite->SetColor(_biggerBeehiveColor);
        }
    }
}

// Places one pet on each collected marker, choosing the template by the marker's tag. A marker
// whose template is not set is skipped, so the list of pets can be shorter than the list of
// markers.
void SpawnerManager::CreateFrogs() {
    _listOfSpawnedFrogs.clear();
    Transform* lowestMarker = nullptr;
    for (std::size_t i = 0; i < _listOfFrogSpawnPoints.size(); ++i) {
        Transform* marker = _listOfFrogSpawnPoints[i].Get();
        GameObject* frogTemplate = marker->gameObject()->CompareTag("Frog SpawnPoint")
                                       ? _maleFrogObject.Get()
                                       : _femaleFrogObject.Get();
        if (!frogTemplate) continue;
        GameObject* frogObject = Instantiate(frogTemplate);
        frogObject->SetName(frogObject->name() + " " + std::to_string(i));
        frogObject->transform()->SetPosition(marker->position());
        FrogObjectManager* frog = frogObject->GetComponent<FrogObjectManager>();
        // Stored even when the object has no FrogObjectManager; ListOfFrogs filters such an entry
        // out, but it still counts in the list's size.
        _listOfSpawnedFrogs.emplace_back(frog);
        if (frog) frog->SetDefaultPosition(frogObject->transform()->position().xy());
        // Strictly lower, so the first of several markers at the same height is kept.
        if (!lowestMarker || marker->position().y < lowestMarker->position().y)
            lowestMarker = marker;
    }
    // Raised once per level, with the lowest marker and not the pet itself, and not at all when no
    // pet was created.
    if (lowestMarker) OnFrogSpawned.Raise(lowestMarker);
}

// With more pets than hives, going by hive number would leave some pets without bees, so the pet
// is drawn at random. Otherwise the index is clamped: with 1 pet and 3 hives, every hive targets
// pet 0. Without pets the result is null.
FrogObjectManager* SpawnerManager::FrogForBee(int clampedIndex) const {
    int petCount = static_cast<int>(_listOfSpawnedFrogs.size());
    int hiveCount = static_cast<int>(_listOfBeehiveSpawnPoints.size());
    if (petCount == 0) return nullptr;
    int index =
        petCount > hiveCount ? Random::Range(0, petCount) : ClampIndex(clampedIndex, petCount);
    return _listOfSpawnedFrogs[index].Get();
}

void SpawnerManager::CreateNormalBees() {
    int hiveCount = static_cast<int>(_listOfBeehiveSpawnPoints.size());
    int petCount = static_cast<int>(_listOfSpawnedFrogs.size());
    _listOfBeesPerBeehive.assign(hiveCount, 0);
    GameObject* beeTemplate = _beeObject.Get();
    if (hiveCount == 0 || !beeTemplate) return;

    // Integer division leaves a remainder, which goes to the first hive: 10 bees over 3 hives give
    // 3 each and 1 left over, so 4, 3 and 3.
    int perHive = _amountOfBees / hiveCount;
    for (int h = 0; h < hiveCount; ++h) _listOfBeesPerBeehive[h] = perHive;
    _listOfBeesPerBeehive[0] += _amountOfBees - hiveCount * perHive;

    // The delay runs on across hives, so the bees set off one after another and not hive by hive
    // in parallel. The first waits 0.75, the second between 1.0 and 1.5.
    float delay = _constFirstBeeDelay;
    int beeNumber = 0;
    int frogIndex = 0;
    for (int h = 0; h < hiveCount; ++h) {
        Vec3 hive = _listOfBeehiveSpawnPoints[h]->position();
        for (int b = 0; b < _listOfBeesPerBeehive[h]; ++b) {
            GameObject* beeObject = Instantiate(beeTemplate);
            beeObject->SetName("Bee " + std::to_string(beeNumber++));
            Bee* bee = beeObject->GetComponent<Bee>();
            // Bees appear on the outer side of their hive, away from the centre line: a hive at x
            // = 2 puts them at 2.175, one at -2 at -2.175.
            float side = hive.x >= 0 ? 0.175f : -0.175f;
            beeObject->transform()->SetPosition(Vec3(hive.x + side, hive.y - 0.1f, 0));
            // An object without a Bee component stays in the scene, but it is not set up or
            // listed, so StartRound does not move it.
            if (!bee) continue;
            bee->SetBeeType(BeeType::Normal);
            bee->SetFrogReference(FrogForBee(frogIndex));
            bee->SetBeeAction(BeeAction::Idle);
            bee->SetFirstTargetPosition();
            bee->PickARandomBlueSensorAsTarget();
            bee->SetTimeToWaitBeforeMoving(delay);
            _listOfBees.emplace_back(bee);
            delay += Random::Range(0.25f, 0.75f);
        }
        // Each hive moves on to the next pet and stays with the last one: 2 pets and 3 hives give
        // pets 0, 1 and 1. FrogForBee ignores this index when it draws at random.
        frogIndex = ClampIndex(frogIndex + 1, petCount);
    }
}

// Adds one queen per hive. Queens go through the pets in hive order and stay with the last, never
// at random as the normal bees may.
void SpawnerManager::CreateQueenBees() {
    GameObject* queenTemplate = _queenBeeObject.Get();
    if (!queenTemplate) return;
    int petCount = static_cast<int>(_listOfSpawnedFrogs.size());
    int queenFrogIndex = 0;
    for (std::size_t h = 0; h < _listOfBeehiveSpawnPoints.size(); ++h) {
        Vec3 hive = _listOfBeehiveSpawnPoints[h]->position();
        GameObject* queenObject = Instantiate(queenTemplate);
        queenObject->SetName("Queen Bee " + std::to_string(h));
        Bee* queen = queenObject->GetComponent<Bee>();
        if (queen) queen->SetBeeType(BeeType::Queen);
        float side = hive.x >= 0 ? 0.285f : -0.3f;
        queenObject->transform()->SetPosition(Vec3(hive.x + side, hive.y - 0.1f, 0));
        if (!queen) continue;
        // The clamped index is 0 for an empty list too, so the count is tested before the list is
        // read.
        queen->SetFrogReference(petCount > 0 ? _listOfSpawnedFrogs[queenFrogIndex].Get() : nullptr);
        queen->SetBeeAction(BeeAction::Idle);
        queen->SetFirstTargetPosition();
        queen->PickARandomBlueSensorAsTarget();
        // Each queen draws its own wait of 2 to 3 seconds, independent of the running delay of the
        // normal bees.
        queen->SetTimeToWaitBeforeMoving(Random::Range(2.0f, 3.0f));
        _listOfBees.emplace_back(queen);
        _amountOfQueenBees += 1;
        queenFrogIndex = ClampIndex(queenFrogIndex + 1, petCount);
    }
}

// Adds one wasp per hive, with its pet chosen by the same rule as for the normal bees.
void SpawnerManager::CreateWaspBees() {
    GameObject* waspTemplate = _waspObject.Get();
    if (!waspTemplate) return;
    int petCount = static_cast<int>(_listOfSpawnedFrogs.size());
    int waspFrogIndex = 0;
    for (std::size_t h = 0; h < _listOfBeehiveSpawnPoints.size(); ++h) {
        Vec3 hive = _listOfBeehiveSpawnPoints[h]->position();
        GameObject* waspObject = Instantiate(waspTemplate);
        waspObject->SetName("WASP " + std::to_string(h));
        Bee* wasp = waspObject->GetComponent<Bee>();
        if (wasp) wasp->SetBeeType(BeeType::WASP);
        // Towards the screen's centre line, at the hive's height.
        float side = hive.x >= 0 ? -0.4f : 0.4f;
        waspObject->transform()->SetPosition(Vec3(hive.x + side, hive.y, 0));
        if (!wasp) continue;
        wasp->SetFrogReference(FrogForBee(waspFrogIndex));
        wasp->SetBeeAction(BeeAction::Idle);
        wasp->SetFirstTargetPosition();
        wasp->PickARandomBlueSensorAsTarget();
        // No wait, so a wasp is not held back when the round starts, unlike the bees and queens.
        wasp->SetTimeToWaitBeforeMoving(0);
        _listOfBees.emplace_back(wasp);
        waspFrogIndex = ClampIndex(waspFrogIndex + 1, petCount);
    }
}

// Picks the hazards that are to be released at the round's start. Without the seam that decides
// this, the list stays empty and StartRound releases none.
void SpawnerManager::CollectHazards() {
    _listOfSelectedHazardUnits.clear();
    if (!GameSeams::isHazardReleasedAtStart) return;
    for (Transform* child : _levelTilemap->children()) {
        GameObject* hazard = child->gameObject();
        if (hazard->CompareTag("Hazard") && GameSeams::isHazardReleasedAtStart(hazard))
            _listOfSelectedHazardUnits.emplace_back(hazard);
    }
}

// Runs when the drawing has ended. Bees go first, then the hazards collected at spawn, then the
// spiders, which are looked up in the level only now.
void SpawnerManager::StartRound() {
    for (Bee* bee : ListOfBees()) bee->BeeMoveForward();
    // A hazard may have been destroyed since it was collected, so each reference is tested before
    // use.
    for (const Ref<GameObject>& hazard : _listOfSelectedHazardUnits)
        if (hazard && GameSeams::releaseHazardUnit) GameSeams::releaseHazardUnit(hazard.Get());
    Transform* level = _levelTilemap.Get();
    if (!level) return;
    for (Transform* child : level->children()) {
        // The chase is started on the spider's first child, so a spider without children is passed
        // over before GetChild(0) could reach for one.
        if (!child->gameObject()->CompareTag("Spider") || child->childCount() == 0) continue;
        if (GameSeams::startSpiderChase)
            GameSeams::startSpiderChase(child->GetChild(0)->gameObject());
    }
}

// Runs on a lost round and flags every pet that still exists and has an animator.
void SpawnerManager::MakeFrogsSad() {
    for (FrogObjectManager* frog : ListOfFrogs())
        if (Animator* animator = frog->FrogAnimator()) animator->SetBool("IsFrogSad", true);
}

}  // namespace hl
