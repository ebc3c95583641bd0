/*
 * Reads the tutorial's texts and finger path settings from JSON and shares one object per address.
 * A component field holding an address goes through the codec to Load, which looks in its cache,
 * then reads the file and has FromJson build the object. Errors travel back as text until the
 * codec reports them to the load context.
 */
#include "game/assist/TutorialData.h"

#include <map>

#include "engine/assets/ContentLoader.h"
#include "engine/assets/FieldCodec.h"

namespace hl {

namespace {
// A missing key leaves the default in place; an array with fewer than two numbers throws, which
// FromJson catches.
void ReadPair(const Json& json, const char* key, Vec2& out) {
    if (json.contains(key)) out = {json[key].at(0).get<float>(), json[key].at(1).get<float>()};
}
}  // namespace

std::shared_ptr<TutorialData> TutorialData::FromJson(const Json& json, std::string* error) {
    // Starts from the class defaults and passes them as fallbacks, so a file may give only the
    // keys it changes.
    auto data = std::make_shared<TutorialData>();
    try {
        data->comboText = json.value("comboText", data->comboText);
        data->xComboPosition = json.value("xComboPosition", data->xComboPosition);
        data->yComboPosition = json.value("yComboPosition", data->yComboPosition);
        data->coupleText = json.value("coupleText", data->coupleText);
        ReadPair(json, "comboPathCentre", data->comboPathCentre);
        ReadPair(json, "couplePathCentre", data->couplePathCentre);
        ReadPair(json, "couplePathScale", data->couplePathScale);
    } catch (const std::exception& e) {
        if (error) *error = std::string("tutorial data: ") + e.what();
        return nullptr;
    }
    return data;
}

std::shared_ptr<TutorialData> TutorialData::Load(const std::string& address, std::string* error) {
    static std::map<std::string, std::shared_ptr<TutorialData>> cache;
    if (auto it = cache.find(address); it != cache.end()) return it->second;
    Json json;
    if (!ContentLoader::ReadJson(address, json, error)) return nullptr;
    auto data = FromJson(json, error);
    // Only successes are kept, so a failed address is read again next time. Users of one address
    // share the same object, and a change to it would show for all of them.
    if (data) cache[address] = data;
    return data;
}

bool FieldCodec<TutorialDataPtr>::Read(const Json& j, TutorialDataPtr& out, LoadContext& ctx) {
    // Null is a valid value meaning no data, not an error.
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if (!j.is_string()) return ctx.Fail("expected the address of tutorial data");
    std::string error;
    out = TutorialData::Load(j.get<std::string>(), &error);
    if (!out) return ctx.Fail(error);
    return true;
}

}  // namespace hl
