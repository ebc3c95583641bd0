#pragma once
// The tutorial's texts and the Combo finger path: a small data asset stored as JSON
// (content/assist/tutorial.json):
//
//   {"comboText": "...", "xComboPosition": -1.5, "yComboPosition": -1.45, "coupleText": "...",
//    "comboPathCentre": [0, 0], "couplePathCentre": [0, 0], "couplePathScale": [1, 1]}
//
// The finger paths are drawn around the level's pets: their positions are relative to a centre
// that is the pet's marker (Combo) or the middle of the two pets' markers (Couple), moved by the
// asset's path centre, so that the finger traces a line that would shield the pets. The Couple
// path keeps its rising then falling shape and is stretched per axis by its scale, so that it
// can reach over both pets.
#include <memory>
#include <string>

#include "engine/assets/ReflectFwd.h"
#include "engine/core/Math.h"

namespace hl {

class TutorialData {
public:
    std::string comboText = "Save your pet by drawing around it";
    float xComboPosition = -1.5f;
    float yComboPosition = -1.45f;
    std::string coupleText = "Save both pets and help them fall in love with each other";
    Vec2 comboPathCentre{0, 0};
    Vec2 couplePathCentre{0, 0};
    Vec2 couplePathScale{1, 1};

    static std::shared_ptr<TutorialData> Load(const std::string& address, std::string* error = nullptr);
    static std::shared_ptr<TutorialData> FromJson(const Json& json, std::string* error = nullptr);
};

using TutorialDataPtr = std::shared_ptr<TutorialData>;

template <>
struct FieldCodec<TutorialDataPtr> {
    static bool Read(const Json& j, TutorialDataPtr& out, LoadContext& ctx);
};

}  // namespace hl
