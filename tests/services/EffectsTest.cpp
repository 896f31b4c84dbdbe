// The presentation effects, each on a small scene of its own.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Panel.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/TextMesh.h"
#include "engine/UiTween.h"
#include "services/effects/AddCurrencyTween.h"
#include "services/effects/CameraSize.h"
#include "services/effects/DynamicFontScale3DText.h"
#include "services/effects/FishEyeView.h"
#include "services/effects/LookAtTarget3D.h"
#include "services/effects/PlayEffect.h"
#include "services/effects/RotateItem.h"
#include "services/effects/SpritePlayShine.h"
#include "services/effects/TweenLoop.h"
#include "services/effects/TweenOpen.h"
#include "services/effects/TweenTreasureFinal.h"
#include "services/effects/UVAnimation.h"
#include "support/TestEngine.h"

namespace mergefort {
namespace {

using engine::GameObject;

using testing::kFrame;

// Runs on the source data directory because one test plays an effect template shipped there.
class EffectsTest : public ::testing::Test {
 protected:
  // Rounds to the nearest whole frame, since a float quotient can fall just under a whole number
  // and truncating it would lose a frame.
  void Seconds(float seconds) { engine_.Steps(static_cast<int>(std::lround(seconds / kFrame))); }
  testing::TestEngine engine_{testing::DataConfig(MERGEFORT_SOURCE_DATA_DIR)};
};

TEST_F(EffectsTest, CameraSizeFitsTheScreenShapeAndSizesTheCamera) {
  struct Case {
    const char* shape;
    float width, height, expected;
  };
  // Expected sizes are relative to 9:16, which gives 1. A taller screen scales up with its height:
  // 1950 / 900 * 9 / 16 = 1.21875. The wider 3:4 screen does not follow that formula, which would
  // give 0.75, but gets 1.02.
  for (const Case& c : {Case{"9:16", 540, 960, 1.0f}, Case{"9:19.5", 900, 1950, 1.21875f},
                        Case{"3:4", 1536, 2048, 1.02f}}) {
    SCOPED_TRACE(c.shape);
    engine_.screenWidth = c.width;
    engine_.screenHeight = c.height;
    GameObject* ui = GameObject::Create("UI Camera");
    auto* camera = ui->AddComponent<engine::Camera>();
    // The size is worked out while the component is added: the screen has to be set and the camera
    // present beforehand, and no frame is stepped before the checks.
    ui->AddComponent<CameraSize>();
    EXPECT_NEAR(CameraSize::cameraSize.Get(), c.expected, 1e-4);
    EXPECT_NEAR(camera->orthographicSize, c.expected, 1e-4);
    ui->Destroy();
  }
}

// An object that wakes only when shown, so that its components are set up first.
GameObject* Hidden(const std::string& name, GameObject* parent = nullptr) {
  GameObject* object = GameObject::Create(name, parent);
  object->SetActive(false);
  return object;
}

TEST_F(EffectsTest, ALoopWithoutDelaysReplaysOnceAFrameAndLetsTheFrameEnd) {
  GameObject* badge = Hidden("badge");
  auto* pulse = badge->AddComponent<engine::TweenScale>();
  pulse->to = {2, 2, 1};
  pulse->duration = 1;
  pulse->tweenGroup = 1;
  pulse->ignoreTimeScale = false;
  auto* loop = badge->AddComponent<TweenLoop>();
  loop->group = 1;
  badge->SetActive(true);
  // The loop time is the sum of the group's delays and leaves durations out: without a delay it is
  // 0, although the pulse lasts 1 s.
  EXPECT_EQ(loop->loopTime(), 0);
  // Every frame ends: the pulse advances in the update phase and the loop, waiting a frame
  // between replays, starts it over once in the routine phase.
  for (int i = 0; i < 5; ++i) {
    engine_.Step(kFrame);
    EXPECT_TRUE(pulse->isPlaying());
    // A factor of exactly 0 shows that the restart came after the tween had advanced in this
    // frame; in the other order some progress would be left over.
    EXPECT_EQ(pulse->tweenFactor(), 0) << "frame " << i;
  }
}

TEST_F(EffectsTest, ALoopReplaysItsGroupEverySumOfDelaysWhileShown) {
  GameObject* badge = Hidden("badge");
  std::vector<engine::TweenScale*> tweens;
  for (float delay : {0.4f, 0.6f}) {
    auto* t = badge->AddComponent<engine::TweenScale>();
    t->delay = delay;
    t->duration = 0.2f;
    t->tweenGroup = 1;
    tweens.push_back(t);
  }
  auto* other = badge->AddComponent<engine::TweenScale>();  // group 0: not in the loop
  // If group 0 were counted, this delay would make the loop time 6 s instead of the 0.4 + 0.6 = 1
  // s expected below.
  other->delay = 5;
  auto* loop = badge->AddComponent<TweenLoop>();
  loop->group = 1;
  badge->SetActive(true);
  EXPECT_NEAR(loop->loopTime(), 1.0f, 1e-6);
  EXPECT_FALSE(other->isPlaying());
  Seconds(0.9f);
  EXPECT_FALSE(tweens[0]->isPlaying()) << "the first has played its 0.4 s delay and 0.2 s";
  // Now at 1.1 s. The replay began at 1 s, so the first tween is back in its 0.4 s delay, and a
  // tween waiting out its delay counts as playing.
  Seconds(0.2f);
  EXPECT_TRUE(tweens[0]->isPlaying()) << "replayed at 1 s";
  // Hiding and showing starts the loop afresh; even over three more rounds it must leave the tween
  // of group 0 alone.
  badge->SetActive(false);
  badge->SetActive(true);
  Seconds(3);
  EXPECT_FALSE(other->isPlaying());
}

TEST_F(EffectsTest, TheFlyInEndsOnceAfterTheLastIconAndGivesTheButtonsBack) {
  GameObject* root = GameObject::Create("UI");
  GameObject* point = GameObject::Create("GPoint", root);
  point->transform().SetLocalPosition({80, 40, 0});
  GameObject* effect = Hidden("AddCurrencyTween", root);
  // The effect and the target point have the same parent but different positions, so the target
  // must be converted into the effect's own space before the icons can fly to it.
  effect->transform().SetLocalPosition({270, 480, 0});
  effect->AddComponent<engine::Panel>();
  auto* fly = effect->AddComponent<AddCurrencyTween>();
  for (int i = 0; i < 3; ++i) {
    GameObject* icon = GameObject::Create("icon" + std::to_string(i), effect);
    icon->transform().SetLocalPosition({10.0f * i, 0, 0});
    icon->AddComponent<engine::Sprite>();
    auto* spin = icon->AddComponent<engine::TweenRotation>();
    spin->duration = 0.3f + 0.1f * i;
    icon->AddComponent<engine::TweenAlpha>();
    auto* move = icon->AddComponent<engine::TweenPosition>();
    // The flights last 0.5, 0.75 and 1.25 s. The times stepped below fall between these ends, so
    // the state with two icons arrived and one in the air can be observed.
    move->duration = i < 2 ? 0.5f + 0.25f * i : 1.25f;
  }
  auto* held = GameObject::Create("btnClaim", root)->AddComponent<engine::Button>();
  int finished = 0;
  // The callback stays registered after a fly-in has ended, so the second Show below raises the
  // count to 2 without adding it again.
  fly->onFinished.push_back([&] { ++finished; });
  fly->point = point;

  // 109 becomes the depth of the effect's panel, and the listed buttons are disabled until the
  // fly-in ends.
  fly->Show(AddCurrencyTween::Currency::Diamond, 109, {held});
  EXPECT_TRUE(effect->activeSelf());
  EXPECT_EQ(effect->GetComponent<engine::Panel>()->depth, 109);
  EXPECT_FALSE(held->isEnabled);
  auto* first = effect->Find("icon0");
  EXPECT_EQ(first->GetComponent<engine::Sprite>()->spriteName, "ui_common_diamond");
  EXPECT_EQ(first->GetComponent<engine::TweenAlpha>()->duration, 0.3f) << "as long as its spin";
  const engine::Vec3 to = first->GetComponent<engine::TweenPosition>()->to;
  // The point at (80, 40) seen from the effect at (270, 480) is (-190, -440).
  EXPECT_NEAR(to.x, 80 - 270, 1e-3);
  EXPECT_NEAR(to.y, 40 - 480, 1e-3);

  // After 1.1 s the icons of 0.5 and 0.75 s have arrived and the one of 1.25 s has not, so the end
  // must not be reported yet.
  Seconds(1.1f);
  EXPECT_EQ(fly->arrivedCount(), 2);
  EXPECT_FALSE(first->activeSelf()) << "an icon that has arrived hides";
  EXPECT_EQ(finished, 0);
  EXPECT_FALSE(held->isEnabled);
  // At 1.3 s the last icon is in too: the callback runs, the button is enabled again and the
  // effect hides itself.
  Seconds(0.2f);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(held->isEnabled);
  EXPECT_FALSE(effect->activeSelf());

  // Shown again, from where the icons first stood, and again once.
  fly->Show(AddCurrencyTween::Currency::Crystal, 109);
  // The first flight left the icon at the target; starting at 0 again shows that the starting
  // place is remembered and not read from where the icon now stands.
  EXPECT_EQ(first->GetComponent<engine::TweenPosition>()->from.x, 0);
  Seconds(1.5f);
  EXPECT_EQ(finished, 2);
}

// Whatever waits for the end of a fly-in (buttons held, a payment a caller hangs on it) gets it,
// even when nothing can fly: no icon, shown under a hidden view, or hidden in flight.
TEST_F(EffectsTest, AFlyInThatCannotFlyStillEnds) {
  struct Case {
    const char* name;
    int icons;
    bool hiddenParent;  // shown while the view above it is hidden
    bool hideInFlight;  // the view closes while the icons fly
  } cases[] = {{"no icon", 0, false, false},
               {"under a hidden view", 2, true, false},
               {"hidden in flight", 2, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* view = GameObject::Create("View");
    GameObject* effect = Hidden("AddCurrencyTween", view);
    effect->AddComponent<engine::Panel>();
    auto* fly = effect->AddComponent<AddCurrencyTween>();
    for (int i = 0; i < c.icons; ++i) {
      GameObject* icon = GameObject::Create("icon" + std::to_string(i), effect);
      icon->AddComponent<engine::Sprite>();
      icon->AddComponent<engine::TweenPosition>()->duration = 1;
    }
    auto* held = GameObject::Create("btnClose", view)->AddComponent<engine::Button>();
    int finished = 0;
    fly->onFinished.push_back([&] { ++finished; });
    // Hidden before Show, so the effect can be switched on itself and still not be active in the
    // scene, where no tween would run to bring about the end.
    if (c.hiddenParent)
      view->SetActive(false);
    fly->Show(AddCurrencyTween::Currency::Gold, 10, {held});
    // The flight lasts 1 s, so 0.3 s is midway: nothing may have ended before the view is hidden.
    if (c.hideInFlight) {
      Seconds(0.3f);
      EXPECT_EQ(finished, 0);
      EXPECT_FALSE(held->isEnabled);
      view->SetActive(false);
    }
    // No frame is stepped since Show, or since the view was hidden, so the end has to be reported
    // within that very call.
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(held->isEnabled);
    EXPECT_FALSE(fly->flying());
    // Showing the parent would bring the effect back if only the parent had been switched off; the
    // effect must have switched off its own object too.
    view->SetActive(true);
    EXPECT_FALSE(effect->activeSelf()) << "nothing is left on screen half-flown";
    // Longer than the 1 s flight, so a tween left running would finish in this time and push the
    // count to 2.
    Seconds(1.5f);
    EXPECT_EQ(finished, 1) << "and it ends once";
    view->Destroy();
  }
}

TEST_F(EffectsTest, FishEyeShrinksItemsAwayFromTheListCentre) {
  GameObject* list = GameObject::Create("List");
  // The list stands away from the origin, so distances measured from the origin instead of the
  // list's centre would give wrong sizes.
  list->transform().SetLocalPosition({270, 480, 0});
  auto* scroll = list->AddComponent<engine::ScrollView>();
  scroll->movement = engine::ScrollView::Movement::Horizontal;
  scroll->width = 540;
  scroll->height = 400;
  struct Case {
    float x, expected;
  };
  // The sizes fit 340 less a quarter of the distance, rounded, and no less than 255. At -100 that
  // is 315; at 170 it is 297.5, shown as 298; at 340 it is 255, and at -700 the lower bound holds
  // instead of 165.
  for (const Case& c :
       {Case{0, 340}, Case{-100, 315}, Case{170, 298}, Case{340, 255}, Case{-700, 255}}) {
    SCOPED_TRACE(c.x);
    GameObject* item = GameObject::Create("item", list);
    item->transform().SetLocalPosition({c.x, 0, 0});
    auto* sprite = item->AddComponent<engine::Sprite>();
    item->AddComponent<FishEyeView>();
    engine_.Step(kFrame);
    EXPECT_EQ(sprite->width, c.expected);
    EXPECT_EQ(sprite->height, c.expected);
    item->Destroy();
  }
  // Scrolling the content moves the item towards the centre: it grows back.
  GameObject* item = GameObject::Create("item", list);
  item->transform().SetLocalPosition({340, 0, 0});
  auto* sprite = item->AddComponent<engine::Sprite>();
  item->AddComponent<FishEyeView>();
  // An offset of -340 carries the item from 340 to 0, the centre, though its own local position is
  // unchanged; the size must follow where the item is seen.
  scroll->SetContentOffset({-340, 0});
  engine_.Step(kFrame);
  EXPECT_EQ(sprite->width, 340);
}

TEST_F(EffectsTest, TheTreasureFliesToItsFinalPlaceThenRunsTheActionAndComesBackWhenShown) {
  GameObject* box = GameObject::Create("Group_Box_Move");
  auto* flight = box->AddComponent<TweenTreasureFinal>();
  flight->final = {160, 0, 0};
  flight->duration = 0.6f;
  int arrived = 0;
  flight->TweenMove([&] { ++arrived; });
  // The flight takes 0.6 s, so it is still under way at 0.5 s and over at 0.7 s; the action must
  // wait for the arrival.
  Seconds(0.5f);
  EXPECT_EQ(arrived, 0);
  Seconds(0.2f);
  EXPECT_EQ(arrived, 1);
  EXPECT_EQ(box->transform().localPosition().x, 160);
  // Hiding and showing puts the box back at its starting place, x = 0, so that the flight can be
  // run again.
  box->SetActive(false);
  box->SetActive(true);
  EXPECT_EQ(box->transform().localPosition().x, 0);
}

TEST_F(EffectsTest, AnOpeningTweenReplaysWhenShownAndFollowsThePlayerPause) {
  GameObject* button = Hidden("btn");
  auto* pop = button->AddComponent<engine::TweenScale>();
  pop->from = {0, 0, 1};
  pop->duration = 1;
  pop->ignoreTimeScale = false;
  auto* open = button->AddComponent<TweenOpen>();
  open->followPause = true;
  button->SetActive(true);
  EXPECT_TRUE(pop->isPlaying());
  Seconds(0.5f);
  // The pause comes through the shared dispatcher and works within the call: the tween has stopped
  // before another frame is stepped.
  EventDispatcher::Instance().InvokeTrigger(EventNameList::e_PausePlayer, true);
  EXPECT_FALSE(pop->isPlaying());
  const float held = pop->tweenFactor();
  Seconds(0.3f);
  EXPECT_EQ(pop->tweenFactor(), held);
  // Resuming continues from the held factor. About half of the 1 s tween is left, so the next
  // second is enough to finish it.
  EventDispatcher::Instance().InvokeTrigger(EventNameList::e_PausePlayer, false);
  EXPECT_TRUE(pop->isPlaying());
  Seconds(1);
  EXPECT_FALSE(pop->isPlaying());
  button->SetActive(false);
  button->SetActive(true);
  EXPECT_TRUE(pop->isPlaying()) << "shown again, played again from the start";
  EXPECT_EQ(pop->tweenFactor(), 0);
}

TEST_F(EffectsTest, APlayedEffectStartsItsAnimationsAndGoesAfterItsLifeTime) {
  GameObject* at = GameObject::Create("Anchor");
  at->transform().SetLocalPosition({3, 0, 4});
  // A shipped effect template, given its PlayEffect here.
  GameObject* effect = PlayEffect::Play("Prefab/Effect/EffectNewItem", at->transform());
  ASSERT_NE(effect, nullptr);
  auto* play = effect->AddComponent<PlayEffect>();
  // Set before the first frame is stepped, so the 0.5 s apply from the start of the effect.
  play->lifeTime = 0.5f;
  auto* spark = effect->AddComponent<engine::TweenScale>();
  engine_.Step(kFrame);
  EXPECT_TRUE(spark->isPlaying());
  EXPECT_EQ(effect->transform().position().x, 3);
  // The reference turns false when its object is destroyed, whereas the plain pointer would
  // dangle; it has to be taken while the effect still exists.
  const engine::Ref<GameObject> alive(effect);
  Seconds(0.6f);
  EXPECT_FALSE(alive) << "destroyed after its life time";
}

TEST_F(EffectsTest, TheShineSweepsAtOnceThenPausesAWholeNumberOfSeconds) {
  GameObject* logo = Hidden("logo");
  auto* sprite = logo->AddComponent<engine::Sprite>();
  auto* shine = logo->AddComponent<SpritePlayShine>();
  shine->shineDuration = 0.5f;
  logo->SetActive(true);
  // The pause is drawn from a range that includes its lower bound but not its upper one.
  EXPECT_GE(shine->pauseSeconds, SpritePlayShine::kMinPause);
  EXPECT_LT(shine->pauseSeconds, SpritePlayShine::kMaxPause);
  Seconds(0.2f);
  // At 0.2 s the 0.5 s sweep is under way, and a location between 0 and 1 lies on the sprite. At
  // 0.7 s it is over, and a negative location keeps the shine off the sprite.
  EXPECT_GT(sprite->shineLocation, 0);
  EXPECT_LT(sprite->shineLocation, 1);
  Seconds(0.5f);
  EXPECT_LT(sprite->shineLocation, 0) << "between sweeps";
  logo->SetActive(false);
  EXPECT_LT(sprite->shineLocation, 0);
}

TEST_F(EffectsTest, TexturesScrollByTheirRateOrFollowTheirOrigin) {
  GameObject* water = GameObject::Create("water");
  auto* sprite = water->AddComponent<engine::Sprite>();
  auto* scroll = water->AddComponent<UVAnimation>();
  scroll->animRate = {0.5f, 0.25f};
  Seconds(1);
  EXPECT_NEAR(sprite->uvRect.x, 0.5f, 1e-3);
  EXPECT_NEAR(sprite->uvRect.y, 0.25f, 1e-3);
  // After 3 s in total x has moved by 3 * 0.5 = 1.5, which wraps to 0.5. Keeping only the fraction
  // stops the offset from growing without limit.
  Seconds(2);
  EXPECT_NEAR(sprite->uvRect.x, 0.5f, 1e-3) << "a whole texture further looks the same";

  GameObject* road = GameObject::Create("road");
  auto* roadSprite = road->AddComponent<engine::Sprite>();
  auto* origin = road->AddComponent<UVRoad>();
  // UVRoad has no rate: whatever uvXY holds is copied to the sprite when a frame runs.
  origin->uvXY = {0, 0.75f};
  engine_.Step(kFrame);
  EXPECT_EQ(roadSprite->uvRect.y, 0.75f);
}

TEST_F(EffectsTest, WorldObjectsSpinFaceAwayFromTheCameraAndSharpenTheirText) {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->transform().SetLocalPosition({0, 50, 0});
  cameraObject->AddComponent<engine::Camera>();

  GameObject* label = GameObject::Create("lblHp");
  label->transform().SetLocalPosition({0, 1, 0});
  label->AddComponent<LookAtTarget3D>();
  auto* text = label->AddComponent<engine::TextMesh>();
  auto* sharp = label->AddComponent<DynamicFontScale3DText>();
  // Size 3 gives a font size of 30, ten times as large, and the object is scaled down to 0.32 to
  // make up for it.
  sharp->size = 3;
  engine_.Step(kFrame);
  // Facing away from the camera above: its forward points down.
  EXPECT_NEAR(label->transform().forward().y, -1, 1e-4);
  EXPECT_EQ(text->fontSize, 30);
  EXPECT_NEAR(label->transform().localScale().x, 0.32f, 1e-6);

  GameObject* model = GameObject::Create("Model");
  auto* spin = model->AddComponent<RotateItem>();
  Seconds(1);
  // The default speed is 20 degrees a second; the half degree of tolerance leaves room for a frame
  // more or less.
  EXPECT_NEAR(model->transform().localRotation().EulerAngles().y, 20, 0.5f);
  // A component that went on turning would be at about 40 degrees after the next second.
  spin->isRotate = false;
  Seconds(1);
  EXPECT_NEAR(model->transform().localRotation().EulerAngles().y, 20, 0.5f);
}

}  // namespace
}  // namespace mergefort
