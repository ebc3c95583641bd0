/*
 * Converts a level's solution between its JSON text, memory and its content file. Load reads the
 * file at AddressOf, lets FromJson check and fill the struct, then compares the level name inside
 * with the one asked for. Save goes the other way, through ToJson to the same address. Fields
 * unknown here travel in extra, so loading and saving again keeps them.
 */
#include "game/tools/LevelSolution.h"

#include <filesystem>
#include <fstream>

#include "engine/assets/ContentLoader.h"
#include "game/tools/ScriptedRound.h"

namespace hl {

std::string LevelSolution::AddressOf(const std::string& levelName) {
    return "solutions/" + levelName + ".json";
}

// Builds the result in a local and moves it to out at the very end, so a rejected object leaves
// out untouched. error may be null.
bool LevelSolution::FromJson(const Json& j, LevelSolution& out, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what;
        return false;
    };
    if (!j.is_object()) return fail("a solution is a JSON object");
    // contains must come first: reading a missing key of a const JSON object with [] is undefined.
    if (!j.contains("level") || !j["level"].is_string()) return fail("\"level\" must be a string");
    if (!j.contains("mode") || !j["mode"].is_string()) return fail("\"mode\" must be a string");
    if (!j.contains("stroke") || !j["stroke"].is_string()) return fail("\"stroke\" must be a string");
    if (!j.contains("seeds") || !j["seeds"].is_array() || j["seeds"].empty())
        return fail("\"seeds\" must be a non-empty list");
    if (!j.contains("winRate") || !j["winRate"].is_number()) return fail("\"winRate\" must be a number");
    LevelSolution s;
    s.level = j["level"].get<std::string>();
    if (!ScriptedRound::ParseMode(j["mode"].get<std::string>(), s.mode))
        return fail("unknown mode \"" + j["mode"].get<std::string>() + "\"");
    s.stroke = j["stroke"].get<std::string>();
    std::vector<Vec2> points;
    std::string strokeError;
    // The points are thrown away; parsing only proves that the stored text can be drawn later.
    if (!ScriptedRound::ParseStroke(s.stroke, points, &strokeError)) return fail("\"stroke\": " + strokeError);
    for (const Json& seed : j["seeds"]) {
        // Reading 64 bits first lets 4294967296 be refused here; narrowed straight to 32 bits it
        // would become seed 0.
        if (!seed.is_number_unsigned() || seed.get<std::uint64_t>() > 0xffffffffull)
            return fail("\"seeds\" must hold whole numbers from 0 to 4294967295");
        s.seeds.push_back(seed.get<std::uint32_t>());
    }
    s.winRate = j["winRate"].get<double>();
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "level" && it.key() != "mode" && it.key() != "stroke" && it.key() != "seeds" &&
            it.key() != "winRate")
            s.extra[it.key()] = it.value();
    out = std::move(s);
    return true;
}

Json LevelSolution::ToJson() const {
    // Known fields are written over extra, so the members win if a name occurs in both.
    Json j = extra;
    j["level"] = level;
    j["mode"] = EnumNames<GameMode>::names[static_cast<int>(mode)];
    j["stroke"] = stroke;
    j["seeds"] = seeds;
    j["winRate"] = winRate;
    return j;
}

bool LevelSolution::Load(const std::string& levelName, LevelSolution& out, std::string* error) {
    Json j;
    std::string address = AddressOf(levelName);
    if (!ContentLoader::ReadJson(address, j, error)) return false;
    std::string why;
    if (!FromJson(j, out, &why)) {
        if (error) *error = address + ": " + why;
        return false;
    }
    // By now out is already filled, so a false return here does not mean that out is unchanged.
    if (out.level != levelName) {
        if (error) *error = address + ": names level \"" + out.level + "\"";
        return false;
    }
    return true;
}

bool LevelSolution::Save(std::string* error) const {
    std::filesystem::path path = ContentLoader::ResolvePath(AddressOf(level));
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        // The inner block closes the stream before the rename below.
        std::ofstream outFile(temp);
        outFile << ToJson().dump(1) << "\n";
        // Flushing brings buffered write errors to light, and a file that failed to open ends up
        // here too. The old solution is still in place then.
        if (!outFile.flush()) {
            if (error) *error = "cannot write " + temp.string();
            return false;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        if (error) *error = "cannot replace " + path.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace hl
