/*
 * Hands out an SVG document given whole or read on the first Get, where std::call_once makes
 * racing callers wait for the one read.
 */
#include "engine/render/SvgText.h"

#include "engine/platform/JsonText.h"
#include "engine/platform/Log.h"

namespace hl {

SvgText::SvgText(std::string text) : _text(std::move(text)), _isRead(true) {}

SvgText::SvgText(std::string path, std::string address)
    : _path(std::move(path)), _address(std::move(address)) {}

const std::string& SvgText::Get() const {
    // Set only by the constructor, so this test needs no lock.
    if (_isRead) return _text;
    std::call_once(_once, [this] {
        std::string error;
        if (!ReadTextFile(_path, _address, _text, &error)) {
            _text.clear();
            Log::Error("Sprite could not be read: " + _address + " (" + error + ")");
        }
    });
    return _text;
}

}  // namespace hl
