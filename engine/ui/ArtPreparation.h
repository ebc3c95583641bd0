#pragma once
// Makes ready, ahead of time, the art that content will show once it is live: an asynchronous
// scene load hands it the templates of the new scene's files while the old scene keeps running,
// so the new scene's first frame finds its pictures made instead of waiting for them.
//
// Start works out the size each picture will be shown at as the draws work it out (world sprites
// through the content's main camera, UI images through their canvas) and sends the pictures to
// the raster workers. Advance hands the finished ones to the renderer, a few milliseconds' worth
// a frame, and reports how far it has got. A picture shown at another size after all (a camera
// that a level moves, a sprite swapped in code) is made at its first draw as usual. Without a
// renderer nothing is rasterised and the work is done at once.
#include <memory>
#include <vector>

namespace hl {

class GameObject;
class Sprite;

class ArtPreparation {
public:
    void Start(const std::vector<const GameObject*>& roots);
    bool IsStarted() const { return _isStarted; }
    // The fraction of the pictures handed to the renderer so far; 1 when all are (or none were
    // needed).
    float Advance();
    int pictureCount() const { return static_cast<int>(_pictures.size()); }

    // Milliseconds of uploads a frame at most (at least one picture goes each frame).
    static constexpr double _constUploadBudgetMs = 4.0;

private:
    // A sprite and the scales it is drawn at: asking the sprite again gives its texture for that
    // size (kept by the sprite), so nothing here can outlive it.
    struct Picture {
        std::shared_ptr<const Sprite> sprite;
        float screenScale = 1, viewScale = 1;
        bool isUploaded = false;
    };
    void Add(const std::shared_ptr<const Sprite>& sprite, float screenScale, float viewScale);

    std::vector<Picture> _pictures;
    int _uploaded = 0;
    bool _isStarted = false;
};

}  // namespace hl
