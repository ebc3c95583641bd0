#pragma once
// Populates the game scene with a level: loads the level content by address under the grid,
// reads its markers, creates the hives, the pets and the bees, collects the hazards released at
// the start of play and announces the finished level. At the round start it releases the bees,
// those hazards and the spiders; when the round is lost it makes the pets sad.
#include <string>
#include <vector>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticEvent.h"

namespace hl {

class Bee;
class CameraResizeManager;
class FrogObjectManager;
class LevelTypeIdentifier;

class SpawnerManager : public Behaviour {
public:
    static void Reflect(TypeBuilder<SpawnerManager>& t);

    // The level is fully populated (argument: the level root).
    static inline StaticEvent<Transform*> OnLevelSpawned;
    // Every pet is placed (argument: the pet marker with the lowest y).
    static inline StaticEvent<Transform*> OnFrogSpawned;

    // Loads and populates the level content at this address.
    void SpawnLevel(const std::string& levelObject);
    void ChangeCharacters(GameObject* maleCharacter, GameObject* femaleCharacter);
    // The parent of the loaded level (scene content sets it as "_gridTransform").
    void SetGridTransform(Transform* grid) { _gridTransform.Reset(grid); }
    bool AreAllFrogsUpTheWaterLevel() const;

    Transform* LevelTilemap() const { return _levelTilemap.Get(); }
    // The live bees in creation order and the live pets in marker order.
    std::vector<Bee*> ListOfBees() const;
    std::vector<FrogObjectManager*> ListOfFrogs() const;
    int AmountOfBees() const { return _amountOfBees; }
    void SetAmountOfBees(int amount) { _amountOfBees = amount; }
    int AmountOfQueenBees() const { return _amountOfQueenBees; }
    bool IsInLoveIncluded() const { return _isInLoveIncluded; }
    bool IsQueenBeeIncluded() const { return _isQueenBeeIncluded; }
    bool IsWaspIncluded() const { return _isWaspIncluded; }
    const std::vector<int>& ListOfBeesPerBeehive() const { return _listOfBeesPerBeehive; }
    const std::vector<Ref<Transform>>& ListOfFrogSpawnPoints() const {
        return _listOfFrogSpawnPoints;
    }
    const std::vector<Ref<Transform>>& ListOfBeehiveSpawnPoints() const {
        return _listOfBeehiveSpawnPoints;
    }
    const std::vector<Ref<GameObject>>& ListOfSelectedHazardUnits() const {
        return _listOfSelectedHazardUnits;
    }
    // The level name as given to the level progression ("(Clone)" removed, trimmed).
    const std::string& LevelName() const { return _levelName; }
    GameObject* MaleFrogObject() const { return _maleFrogObject.Get(); }
    GameObject* FemaleFrogObject() const { return _femaleFrogObject.Get(); }

    // The steps of populating a loaded level root, in the order the loading routine runs them.
    void PopulateLevel(GameObject* levelRoot);

    void Awake() override;
    void OnDestroy() override;

private:
    Routine LoadLevelRoutine(std::string levelObject);
    void ReadLevelData();
    void CollectMarkers();
    void CreateBeehives();
    void CreateFrogs();
    void CreateNormalBees();
    void CreateQueenBees();
    void CreateWaspBees();
    void CollectHazards();
    FrogObjectManager* FrogForBee(int clampedIndex) const;
    void StartRound();
    void MakeFrogsSad();

    Ref<LevelTypeIdentifier> _levelTypeIdentifier;
    Ref<CameraResizeManager> _cameraResizeManager;
    Ref<GameObject> _beeObject;
    Ref<GameObject> _maleFrogObject;
    Ref<GameObject> _femaleFrogObject;
    Ref<GameObject> _beehiveObject;
    Ref<GameObject> _queenBeeObject;
    Ref<GameObject> _waspObject;
    Ref<Transform> _gridTransform;
    Color _biggerBeehiveColor = Color::White();
    Ref<Transform> _levelTilemap;
    std::vector<Ref<Transform>> _listOfFrogSpawnPoints;
    std::vector<Ref<Transform>> _listOfBeehiveSpawnPoints;
    std::vector<int> _listOfBeesPerBeehive;
    std::vector<Ref<FrogObjectManager>> _listOfSpawnedFrogs;
    std::vector<Ref<GameObject>> _listOfSelectedHazardUnits;
    int _amountOfBees = 0;
    int _amountOfQueenBees = 0;
    std::vector<Ref<Bee>> _listOfBees;
    bool _isQueenBeeIncluded = false;
    bool _isWaspIncluded = false;
    bool _isInLoveIncluded = false;
    std::string _levelName;
    Transient<AssetHandle> _levelAsyncHandle;
    SubscriptionSet _subscriptions;
};

}  // namespace hl
