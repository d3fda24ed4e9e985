/*
 * Checks tweens that drive the look of components: alpha, colour, letter spacing and the camera's
 * position. Each test adds components to a headless world, starts tweens on them and steps the
 * clock by hand. The fades and blends are linear, so the value expected part way is simple
 * proportion. Values are compared half way and again at the end, where they must match exactly.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/HeadlessWorld.h"

using namespace Engine;

namespace {

class GraphicTweens : public ::testing::Test {
protected:
    // Steps of 1/8 s have no rounding error in binary, so a tween of 0.5 s ends on exactly the
    // fourth step.
    Testing::HeadlessWorld world{Testing::HeadlessWorldOptions{0.125}};
    World& W() { return world.World(); }
    template <class T>
    T* Add(const char* name, bool rect = true) {
        return W().CreateGameObject(name, nullptr, rect)->AddComponent<T>();
    }
};

TEST_F(GraphicTweens, FadesChangeOnlyTheAlpha) {
    auto* group = Add<CanvasGroup>("Group");
    auto* image = Add<Image>("Image");
    auto* label = Add<Text>("Label");
    auto* sprite = Add<SpriteRenderer>("Sprite", false);
    image->SetColor({1, 0.5f, 0.25f, 1});
    sprite->SetColor({0.2f, 0.4f, 0.6f, 1});
    group->SetAlpha(0);
    Tween::Fade(group, 1, 0.5f).SetEase(Ease::Linear);
    Tween::Fade(image, 0.4f, 0.5f).SetEase(Ease::Linear);
    Tween::Fade(label, 0, 0.5f).SetEase(Ease::Linear);
    Tween::Fade(sprite, 0, 0.5f).SetEase(Ease::Linear);
    world.Step(2);
    EXPECT_FLOAT_EQ(group->GetAlpha(), 0.5f);
    // Half way from 1 to 0.4.
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.7f);
    // The label was given no colour, so this also relies on a new label being opaque.
    EXPECT_FLOAT_EQ(label->GetColor().a, 0.5f);
    EXPECT_FLOAT_EQ(sprite->GetColor().a, 0.5f);
    world.Step(2);
    EXPECT_EQ(group->GetAlpha(), 1.0f);
    // Comparing the whole colour shows that red, green and blue kept the values set before the
    // fade.
    EXPECT_EQ(image->GetColor(), (Color{1, 0.5f, 0.25f, 0.4f}));
    EXPECT_EQ(label->GetColor().a, 0.0f);
    EXPECT_EQ(sprite->GetColor(), (Color{0.2f, 0.4f, 0.6f, 0}));
}

TEST_F(GraphicTweens, ColoursBlendEveryChannel) {
    auto* image = Add<Image>("Image");
    auto* sprite = Add<SpriteRenderer>("Sprite", false);
    sprite->SetColor(Color::White());
    Tween::ColorTo(image, {0, 0, 0, 0}, 0.5f).SetEase(Ease::Linear);
    Tween::ColorTo(sprite, Color::Red(), 0.25f).SetEase(Ease::Linear);
    world.Step();
    // One step is half of the sprite's 0.25 s but only a quarter of the image's 0.5 s, so the
    // image is checked a step later.
    EXPECT_EQ(sprite->GetColor(), (Color{1, 0.5f, 0.5f, 1}));
    world.Step();
    EXPECT_EQ(image->GetColor(), (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(sprite->GetColor(), Color::Red());
}

TEST_F(GraphicTweens, LetterSpacingOfALabel) {
    auto* label = Add<Text>("Cn");
    label->SetCharacterSpacing(10);
    Tween::LetterSpacing(label, 40, 1.0f).SetEase(Ease::Linear);
    world.Step(4);
    // Four steps are half a second: 10 + (40 - 10) / 2 = 25.
    EXPECT_FLOAT_EQ(label->GetCharacterSpacing(), 25);
}

TEST_F(GraphicTweens, CameraShakeMovesTheCameraAndPutsItBack) {
    auto* camera = Add<Camera>("Main Camera", false);
    camera->GetTransform()->SetLocalPosition({0, 0, -10});
    Tween shake = Tween::ShakePosition(camera, 0.5f, 1, 10, 0, true);
    world.Step();
    EXPECT_NE(camera->GetTransform()->GetLocalPosition(), (Vector3{0, 0, -10}));
    world.Step(3);
    // The rest position has to come back exactly, or repeated shakes would slowly push the camera
    // away.
    EXPECT_EQ(camera->GetTransform()->GetLocalPosition(), (Vector3{0, 0, -10}));
    EXPECT_FALSE(shake.IsActive());
}

}  // namespace
