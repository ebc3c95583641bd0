#pragma once
// The text of an SVG sprite, for rasterising it. Art the manifest gives a size for is read from
// its file only when it is first rasterised: a headless run, which never rasterises, opens none
// of the hundreds of pictures its scenes name. Other documents are read up front (their size is
// in their text). Safe on any thread: raster workers may ask for it first.
#include <mutex>
#include <string>

namespace hl {

class SvgText {
public:
    // A document already read.
    explicit SvgText(std::string text);
    // A document read from `path` the first time Get is called; `address` names it in messages.
    SvgText(std::string path, std::string address);

    // The document; empty (logged once) if its file could not be read.
    const std::string& Get() const;

private:
    std::string _path;
    std::string _address;
    mutable std::string _text;
    mutable std::once_flag _once;
    bool _isRead = false;
};

}  // namespace hl
