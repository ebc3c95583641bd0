// Art made ready from content that is not live yet: once the preparation reports done, the live
// copy's first draw finds its pictures made at the size it shows them, so it waits for nothing.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "TestScreen.h"
#include "UiTestScene.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/ArtPreparation.h"
#include "engine/ui/UiDraw.h"
#include "engine/ui/UiTree.h"

using namespace hl;
using namespace hl::uitest;

namespace {

const char* const kBackground = "art/scenery/spring_background.svg";
const char* const kPet = "art/pets/dog_female_idle.svg";
const char* const kButton = "art/ui/button_restart.svg";

// A camera, a background and a pet in the world, a canvas with a button picture, and a hidden
// picture that is not shown, all under one root.
GameObject* MakeContent() {
    GameObject* root = GameObject::Create("Scene");
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetParent(root->transform(), false);
    cam->transform()->SetPosition({0, 0.5f, -10});
    cam->AddComponent<Camera>()->SetOrthographicSize(8.89f);
    const char* sprites[] = {kBackground, kPet};
    for (const char* address : sprites) {
        GameObject* o = GameObject::Create(address);
        o->transform()->SetParent(root->transform(), false);
        o->AddComponent<SpriteRenderer>()->SetSprite(Sprite::Load(address));
    }
    Canvas* canvas = MakeCanvas("Canvas");
    canvas->transform()->SetParent(root->transform(), false);
    MakePanel("Restart", canvas->transform(), {300, 700}, {160, 160})
        ->gameObject()->GetComponent<Image>()->SetSprite(Sprite::Load(kButton));
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->transform()->SetParent(root->transform(), false);
    hidden->AddComponent<SpriteRenderer>()->SetSprite(Sprite::Load("art/creatures/beehive.svg"));
    hidden->SetActive(false);
    return root;
}

// The picture each shown sprite of the live content draws from, at the size it is drawn.
std::vector<Texture*> PicturesDrawn(GameObject* root) {
    std::vector<Texture*> out;
    RenderView view = Camera::main()->View();
    view.renderer = RenderContext::renderer();
    for (SpriteRenderer* r : root->GetComponentsInChildren<SpriteRenderer>()) {
        float screenScale = 1, viewScale = 1;
        if (r->ScalesInView(view, screenScale, viewScale))
            out.push_back(r->sprite()->SourceFor(screenScale, viewScale).texture);
    }
    for (Canvas* canvas : root->GetComponentsInChildren<Canvas>())
        UiTree::Walk(*canvas, [&](const UiNode& n) {
            UiDrawArgs args{view.renderer, n.toScreen, n.rect, n.alpha, n.scaleFactor, Screen::height()};
            for (Image* image : n.gameObject->GetComponents<Image>()) {
                float screenScale = 1, viewScale = 1;
                if (image->SpriteScales(args, screenScale, viewScale))
                    out.push_back(image->sprite()->SourceFor(screenScale, viewScale).texture);
            }
        });
    return out;
}

}  // namespace

TEST(ArtPreparationTest, TheLiveCopyFindsItsPicturesMadeAtTheSizeItDrawsThem) {
    test::TestScreen screen(_screenWidth, _screenHeight, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(screen) << screen.failure();
    Sprite::ClearCache();
    {
        GameObject* live = MakeContent();
        GameObject* content = CloneTemplate(live);
        World::Get().DestroyImmediate(live);

        ArtPreparation art;
        art.Start({content});
        EXPECT_EQ(art.pictureCount(), 3) << "background, pet and button; not the hidden hive";
        EXPECT_FALSE(Sprite::Load("art/creatures/beehive.svg")->HasRasterised());
        std::vector<float> fractions;
        for (int frame = 0; frame < 2000 && (fractions.empty() || fractions.back() < 1); ++frame) {
            fractions.push_back(art.Advance());
            SDL_Delay(1);
        }
        ASSERT_FLOAT_EQ(fractions.back(), 1.0f);
        EXPECT_TRUE(std::is_sorted(fractions.begin(), fractions.end()));

        GameObject* copy = Instantiate(content);
        std::vector<Texture*> drawn = PicturesDrawn(copy);
        EXPECT_EQ(drawn.size(), 3u);
        for (Texture* t : drawn) EXPECT_TRUE(t->HasPixels()) << t->width() << " x " << t->height();
    }
    ResetEngineState();
    Sprite::ClearCache();
}

// Without a renderer nothing is drawn, so nothing is rasterised and the work is done at once.
TEST(ArtPreparationTest, WithoutARendererNothingIsRasterised) {
    ResetEngineState();
    Sprite::ClearCache();
    GameObject* live = MakeContent();
    GameObject* content = CloneTemplate(live);
    World::Get().DestroyImmediate(live);
    ArtPreparation art;
    art.Start({content});
    EXPECT_EQ(art.Advance(), 1.0f);
    EXPECT_EQ(art.pictureCount(), 0);
    EXPECT_FALSE(Sprite::Load(kBackground)->HasRasterised());
    ResetEngineState();
    Sprite::ClearCache();
}
