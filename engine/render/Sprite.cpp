#include "engine/render/Sprite.h"
#include "engine/platform/JsonText.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>
#include <sstream>
#include <string>
#include <unordered_map>

#include "engine/assets/ContentLoader.h"
#include "engine/assets/FieldCodec.h"
#include "engine/platform/FolderListing.h"
#include "engine/platform/Log.h"
#include "engine/render/SvgRaster.h"
#include "engine/render/SvgSize.h"
#include "engine/render/SvgText.h"
#include "engine/render/ImageLibrary.h"

namespace hl {
namespace {

std::unordered_map<std::string, SpritePtr>& Cache() {
    // Never destroyed: at exit the renderer may already be gone, and freeing native textures
    // after it would touch freed memory.
    static auto* cache = new std::unordered_map<std::string, SpritePtr>();
    return *cache;
}

float g_rasterScale = 1.0f;

// What art/manifest.json says of each picture, by content address ("art/ui/finger.svg"): its
// pivot (art not listed pivots on its centre) and its declared size (checked against the files by
// the art manifest test), so a listed SVG is not opened until it is rasterised. Of the manifest's
// entries only these are kept: the rest of it (a large file) is checked but never built.
struct ManifestArt {
    std::optional<Vec2> pivot;
    std::optional<Vec2> size;
};

std::optional<Vec2> PairOfNumbers(const Json& entry, const char* key) {
    auto it = entry.find(key);
    if (it == entry.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() ||
        !(*it)[1].is_number())
        return std::nullopt;
    return Vec2{(*it)[0].get<float>(), (*it)[1].get<float>()};
}

const std::unordered_map<std::string, ManifestArt>& Manifest() {
    static auto* art = [] {
        auto* map = new std::unordered_map<std::string, ManifestArt>();
        static const char* const kAddress = "art/manifest.json";
        const Json pick = {
            {"groups", {{"*", {{"*", {{"path", true}, {"pivot", true}, {"size", true}}}}}}}};
        Json manifest;
        std::string error;
        if (!ReadPickedJsonFile(ContentLoader::ResolvePath(kAddress), kAddress, pick, manifest, &error))
            return map;
        auto groups = manifest.find("groups");
        if (groups == manifest.end() || !groups->is_object()) return map;
        for (const auto& [group, entries] : groups->items()) {
            if (!entries.is_array()) continue;
            for (const Json& e : entries) {
                if (!e.is_object() || !e.contains("path") || !e["path"].is_string()) continue;
                ManifestArt entry{PairOfNumbers(e, "pivot"), PairOfNumbers(e, "size")};
                if (entry.size && !(entry.size->x > 0 && entry.size->y > 0)) entry.size.reset();
                if (entry.pivot || entry.size) (*map)["art/" + e["path"].get<std::string>()] = entry;
            }
        }
        return map;
    }();
    return *art;
}

const ManifestArt* FindInManifest(const std::string& address) {
    auto it = Manifest().find(address);
    return it == Manifest().end() ? nullptr : &it->second;
}

bool EndsWith(const std::string& s, const std::string& suffix) {
    if (s.size() < suffix.size()) return false;
    return std::equal(suffix.rbegin(), suffix.rend(), s.rbegin(),
                      [](char a, char b) { return std::tolower(a) == std::tolower(b); });
}

constexpr int kMaxRasterSide = 4096;

// A texture of the SVG at pw x ph pixels, rasterised when first needed.
std::shared_ptr<Texture> DeferredSvg(std::shared_ptr<const SvgText> text, int pw, int ph,
                                     const std::string& address) {
    auto decode = [text, pw, ph]() -> SDL_Surface* {
        const std::string& document = text->Get();
        return document.empty() ? nullptr : RasteriseSvg(document, pw, ph);
    };
    return Texture::Deferred(pw, ph, std::move(decode), address);
}

// An SVG's texture at its declared size, rasterised only when first needed.
std::shared_ptr<Texture> DeferredSvgOfSize(std::shared_ptr<const SvgText> text, Vec2 size,
                                           const std::string& address) {
    int pw = std::max(1, static_cast<int>(std::lround(size.x * g_rasterScale)));
    int ph = std::max(1, static_cast<int>(std::lround(size.y * g_rasterScale)));
    return DeferredSvg(std::move(text), pw, ph, address);
}

// An SVG's texture. With a declared size the pixels are rasterised only when first needed, so runs
// that never draw never rasterise; without one it is rasterised now to learn its size.
std::shared_ptr<Texture> LoadSvg(std::shared_ptr<const SvgText> svg, const std::string& address,
                                 Vec2& nominal) {
    const std::string& text = svg->Get();
    float w = 0, h = 0;
    if (!SvgDeclaredSize(text, w, h)) {
        SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
        SDL_Surface* probe = image::LoadSvgRW(rw);
        SDL_RWclose(rw);
        if (!probe) return nullptr;
        w = static_cast<float>(probe->w);
        h = static_cast<float>(probe->h);
        SDL_FreeSurface(probe);
    }
    nominal = {w, h};
    return DeferredSvgOfSize(std::move(svg), nominal, address);
}


}  // namespace

std::string Sprite::ContentDir() {
    return ContentLoader::ContentDir().string();
}
float Sprite::rasterScale() {
    return g_rasterScale;
}
void Sprite::SetRasterScale(float scale) {
    g_rasterScale = scale > 0 ? scale : 1.0f;
}

SpritePtr Sprite::Create(std::shared_ptr<Texture> texture, Vec2 pivot, float pixelsPerUnit) {
    if (!texture) return Placeholder();
    Vec2 size{static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    PixelRect rect{0, 0, texture->width(), texture->height()};
    return Create(std::move(texture), rect, size, pivot, pixelsPerUnit);
}

SpritePtr Sprite::Create(std::shared_ptr<Texture> texture, PixelRect rect, Vec2 nominalSize,
                         Vec2 pivot, float pixelsPerUnit) {
    if (!texture) return Placeholder();
    auto s = std::make_shared<Sprite>();
    s->_texture = std::move(texture);
    s->_rect = rect;
    s->_nominalSize = nominalSize;
    s->_pivot = pivot;
    s->_pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : _defaultPixelsPerUnit;
    return s;
}

SpritePtr Sprite::Placeholder() {
    // A fresh copy each time so callers may change its pivot without affecting others.
    static auto* magenta =
        new std::shared_ptr<Texture>(Texture::Create(100, 100, Color(1, 0, 1, 1)));
    auto s = Create(*magenta);
    s->_isPlaceholder = true;
    return s;
}

bool ReadSpriteAddress(const std::string& address, SpritePtr& out, LoadContext& ctx) {
    if (!ContentLoader::IsSafeAddress(address))
        return ctx.Fail("sprite \"" + address + "\" refused: not a path inside the content folder");
    out = Sprite::Load(address);
    if (out && out->IsPlaceholder())
        Log::Error(ctx.file + ": " + ctx.path + ": sprite \"" + address + "\" could not be loaded");
    return true;
}

SpritePtr Sprite::Load(const std::string& address) {
    auto& cache = Cache();
    if (auto it = cache.find(address); it != cache.end()) return it->second;

    const bool isSvg = EndsWith(address, ".svg");
    const ManifestArt* listed = FindInManifest(address);
    const bool isSizeListed = isSvg && listed && listed->size;
    std::string path = ContentLoader::ResolvePathText(address);
    std::string bytes, error;
    const bool isFound = !path.empty() && (isSizeListed ? FolderListing::IsRegularFile(path)
                                                        : ReadTextFile(path, address, bytes, &error));
    if (!isFound) {
        Log::Error("Sprite not found: " + address + " (" + (path.empty() ? error : path) + ")");
        auto placeholder = Placeholder();
        placeholder->_address = address;
        cache[address] = placeholder;  // one error per address, not one per use
        return placeholder;
    }

    std::shared_ptr<Texture> texture;
    std::shared_ptr<const SvgText> svg;
    Vec2 nominal;
    if (isSizeListed) {
        svg = std::make_shared<const SvgText>(std::move(path), address);
        nominal = *listed->size;
        texture = DeferredSvgOfSize(svg, nominal, address);
    } else if (isSvg) {
        svg = std::make_shared<const SvgText>(std::move(bytes));
        texture = LoadSvg(svg, address, nominal);
    } else {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        SDL_Surface* surface = image::LoadRW(rw, 1);
        if (surface) nominal = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
        texture = Texture::FromSurface(surface);
    }
    SpritePtr sprite;
    if (!texture) {
        Log::Error("Sprite could not be read: " + address + " (" + SDL_GetError() + ")");
        sprite = Placeholder();
    } else {
        Vec2 pivot{0.5f, 0.5f};
        if (listed && listed->pivot) pivot = *listed->pivot;
        sprite = Create(texture, PixelRect{0, 0, texture->width(), texture->height()}, nominal,
                        pivot, _defaultPixelsPerUnit);
        sprite->_svg = std::move(svg);
    }
    sprite->_address = address;
    cache[address] = sprite;
    return sprite;
}

float Sprite::SnapRasterScale(float screenScale, float viewScale) {
    if (!(screenScale > 0) || !(viewScale > 0)) return viewScale > 0 ? viewScale : 1.0f;
    float steps = std::round(4.0f * std::log2(screenScale / viewScale));
    return viewScale * std::exp2(steps / 4.0f);
}

Sprite::DrawSource Sprite::SourceFor(float screenScale, float viewScale) const {
    if (!_svg) return {_texture.get(), _rect};
    // Far beyond the view's own scale (a small picture stretched over a panel) the SVG's detail
    // gains nothing: such draws scale a texture of at most that size.
    float scale = SnapRasterScale(std::min(screenScale, viewScale * _constMaxOverViewScale), viewScale);
    int pw = std::clamp(static_cast<int>(std::lround(_nominalSize.x * scale)), 1, kMaxRasterSide);
    int ph = std::clamp(static_cast<int>(std::lround(_nominalSize.y * scale)), 1, kMaxRasterSide);
    // A texture one pixel off either way is drawn unscaled all the same (the draw absorbs it), so
    // two scenes whose views differ by a rounding share one picture instead of rasterising twice.
    auto fits = [pw, ph](const Texture& t, int slack) {
        return std::abs(t.width() - pw) <= slack && std::abs(t.height() - ph) <= slack;
    };
    auto& sized = _drawTextures;
    auto it = sized.end();
    for (int slack = 0; slack <= 1 && it == sized.end(); ++slack) {
        if (fits(*_texture, slack)) return {_texture.get(), _rect};
        it = std::find_if(sized.begin(), sized.end(), [&](const auto& t) { return fits(*t, slack); });
    }
    if (it == sized.end()) {
        auto made = DeferredSvg(_svg, pw, ph, _address);
        if (!made) return {_texture.get(), _rect};
        if (static_cast<int>(sized.size()) >= _constMaxDrawSizes) sized.pop_back();
        sized.insert(sized.begin(), std::move(made));
    } else if (it != sized.begin()) {
        std::rotate(sized.begin(), it, it + 1);
    }
    Texture* t = sized.front().get();
    return {t, PixelRect{0, 0, t->width(), t->height()}};
}

bool Sprite::HasRasterised() const {
    if (_texture && _texture->HasPixels()) return true;
    return std::any_of(_drawTextures.begin(), _drawTextures.end(),
                       [](const auto& t) { return t->HasPixels(); });
}

int Sprite::ReleaseUnused() {
    int dropped = 0;
    auto& cache = Cache();
    for (auto it = cache.begin(); it != cache.end();) {
        if (it->second.use_count() == 1) {
            it = cache.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    return dropped;
}

void Sprite::ClearCache() {
    Cache().clear();
    FolderListing::Forget();
}
bool Sprite::IsCached(const std::string& address) {
    return Cache().count(address) > 0;
}

bool FieldCodec<std::shared_ptr<Sprite>>::Read(const Json& j, std::shared_ptr<Sprite>& out, LoadContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return true;
    }
    if (!j.is_string()) return ctx.Fail("expected a sprite address (string)");
    return ReadSpriteAddress(j.get<std::string>(), out, ctx);
}

}  // namespace hl
