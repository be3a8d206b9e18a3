/*
 * Builds a test ad's panel as a tree of interface objects and runs its countdown. Build makes a
 * detached canvas, fills it through BuildFullScreen or BuildView by layout, then adds it to the
 * scene inactive. The builders keep handles to the parts that change or are measured later; the
 * other methods test them, since a view panel has no countdown, close button or reward line.
 * StartCountdown sets a deadline, OnUpdate redraws until it passes and then tells the ad, and
 * ShowCloseButton swaps the countdown for the close button. Taps reach the ad through a weak
 * pointer.
 */
#include "sdk/local/ad_panel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/run.h"
#include "engine/gfx/sprite.h"
#include "engine/text/format.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout/canvas.h"
#include "engine/ui/layout/canvas_scaler.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/layout/safe_area.h"
#include "engine/ui/text/text.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/selectable.h"

namespace sdk {
namespace {

using engine::Color;
using engine::HAlign;
using engine::Image;
using engine::Object;
using engine::RectTransform;
using engine::Text;
using engine::VAlign;

// The game's night palette: deep violet, warm amber for the one thing to press, pale lilac for secondary text.
constexpr Color kNight = Color::FromHex(0x0b0720ff);
constexpr Color kInk = Color::FromHex(0x170f33ff);
constexpr Color kPanel = Color::FromHex(0x2a2170ff);
constexpr Color kAmber = Color::FromHex(0xffb22eff);
constexpr Color kGold = Color::FromHex(0xffd35aff);
constexpr Color kPale = Color::FromHex(0xc9bff0ff);
constexpr Color kDim = Color::FromHex(0x8a80b8ff);
constexpr Color kRingBack = Color::FromHex(0x3b2a8cff);

// Canvas units (a 1080 x 1920 reference screen) per point (a phone 360 points wide).
constexpr float kUnitsPerPoint = 3.0f;

constexpr const char* kHeadline = "Lantern Lane";
constexpr const char* kTagline = "Cosy puzzles by lantern light";

// The RectTransform added here is what Frame() dereferences without a check, so objects passed to
// Frame() need to come from Node() or carry one already.
Object& Node(Object& parent, const char* name) {
    Object& node = engine::Run::Current().GetWorld().CreateDetached(name, &parent);
    node.AddComponent<RectTransform>();
    return node;
}

RectTransform& Frame(Object& node) {
    return *node.GetComponent<RectTransform>();
}

/// `border`: nine-slice borders as the sprite's own art pixels (its rounded corners); they shrink together on a
/// rectangle smaller than both.
Image& AddImage(Object& node, const char* sprite, Color color, glm::vec4 border = glm::vec4(0.0f)) {
    Image& image = node.AddComponent<Image>();
    // A null sprite leaves the image a plain block of colour, as the full-screen backdrop uses it.
    if (sprite) image.SetSprite(engine::Sprite::Load(sprite));
    image.SetColor(color);
    // With a zero border the image type stays untouched, so a caller can set its own afterwards,
    // as the countdown ring does with Filled.
    if (border != glm::vec4(0.0f)) {
        image.SetType(engine::ImageType::Sliced);
        image.SetBorder(border);
    }
    return image;
}

// The corners of the game's own interface art.
constexpr glm::vec4 kPillCorners{32.0f};
constexpr glm::vec4 kButtonCorners{52.0f, 56.0f, 52.0f, 52.0f};
constexpr glm::vec4 kPanelCorners{60.0f};
constexpr glm::vec4 kCardCorners{34.0f};

Text& AddText(Object& node, std::string text, float size, Color color, HAlign align = HAlign::Center) {
    Text& label = node.AddComponent<Text>();
    label.SetText(std::move(text));
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(align, VAlign::Middle);
    // A long text shrinks to fit its frame, down to half the asked size: a headline of 84 may go
    // as low as 42.
    label.SetBestFit(true, size * 0.5f, size);
    // Labels ignore taps so that a tap on a word counts for the pill or card behind it.
    label.SetRaycastTarget(false);
    return label;
}

/// The amber "Test Ad" tag at a corner of its parent.
void AddTag(Object& parent, glm::vec2 anchor, glm::vec2 size, glm::vec2 at) {
    Object& tag = Node(parent, "TestAdTag");
    Frame(tag).Place(anchor, size, at);
    AddImage(tag, "art/ui/pill.svg", kAmber, kPillCorners).SetRaycastTarget(false);
    Object& label = Node(tag, "Label");
    // Insets run left, bottom, right, top. They scale with the tag's height: a tag 80 high gets
    // side insets of 24 and a font size of 44.8.
    Frame(label).Stretch({size.y * 0.3f, 0.0f, size.y * 0.3f, 0.0f});
    AddText(label, "Test Ad", size.y * 0.56f, kInk);
}

/// An amber pill with a word on it.
RectTransform& AddAction(Object& parent, const char* word, glm::vec2 anchor, glm::vec2 size, glm::vec2 at) {
    // No button is added here: BuildFullScreen puts one on the returned pill, while BuildView
    // makes the whole card the button.
    Object& action = Node(parent, "Action");
    Frame(action).Place(anchor, size, at);
    AddImage(action, "art/ui/button.svg", kAmber, kButtonCorners);
    Object& label = Node(action, "Label");
    Frame(label).Stretch({16.0f, 8.0f, 16.0f, 8.0f});
    // The word grows with the pill up to 72: a height of 120 gives 54, and a height of 180 would
    // give 81 but is held at 72.
    AddText(label, word, std::min(size.y * 0.45f, 72.0f), kInk);
    return Frame(action);
}

/// A row across its parent, `left` and `right` in from its sides, `bottom` up from its foot.
Object& Band(Object& parent, const char* name, float left, float right, float bottom, float height) {
    Object& band = Node(parent, name);
    RectTransform& frame = Frame(band);
    frame.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    frame.SetPivot({0.5f, 0.0f});
    // The anchors span the parent's width, so the size delta is what to take off it, and the shift
    // makes up for unequal margins. With left 180 and right 360 the band is 540 narrower than its
    // parent and its centre moves 90 to the left.
    frame.SetSizeDelta({-(left + right), height});
    frame.SetAnchoredPosition({(left - right) * 0.5f, bottom});
    return band;
}

// The anchor is a fraction of the parent, with y = 1 at the top. Bottom leaves the switch for the
// final return, which also catches a value outside the enum.
glm::vec2 SpotAnchor(AdSpot spot) {
    switch (spot) {
        case AdSpot::Top:
            return {0.5f, 1.0f};
        case AdSpot::Center:
            return {0.5f, 0.5f};
        case AdSpot::TopLeft:
            return {0.0f, 1.0f};
        case AdSpot::TopRight:
            return {1.0f, 1.0f};
        case AdSpot::BottomLeft:
            return {0.0f, 0.0f};
        case AdSpot::BottomRight:
            return {1.0f, 0.0f};
        case AdSpot::Bottom:
            break;
    }
    return {0.5f, 0.0f};
}

std::string Describe(const NetworkAd& ad) {
    return fmt::format("{} test {} · {}", ad.Network(), ad.Format(), ad.Unit());
}

}  // namespace

AdPanel& AdPanel::Build(const std::shared_ptr<NetworkAd>& ad, const AdViewPlace& place) {
    engine::World& world = engine::Run::Current().GetWorld();
    // The tree is built while detached and goes into the scene as the last step, already inactive,
    // so no half-built panel is shown. The caller has to activate it.
    Object& root = world.CreateDetached("Test Ad " + ad->Format());
    root.AddComponent<engine::CanvasScaler>().SetMatch(0.5f);
    root.AddComponent<RectTransform>();
    engine::Canvas& canvas = root.AddComponent<engine::Canvas>();
    const bool fullScreen = place.layout == AdLayout::FullScreen;
    canvas.SetSortingOrder(fullScreen ? AdNetwork::kFullScreenSortingOrder : AdNetwork::kViewSortingOrder);
    // The panel takes taps even in a run whose scenes brought no pointer router.
    if (!engine::EventSystem::Current()) root.AddComponent<engine::EventSystem>();
    AdPanel& panel = root.AddComponent<AdPanel>();
    // Held weakly, so the panel does not keep its ad alive; each use locks the pointer and does
    // nothing once the ad is gone.
    panel._ad = ad;
    if (fullScreen) {
        panel.BuildFullScreen(*ad);
    } else {
        panel.BuildView(place);
    }
    root.SetActive(false);
    world.AddToScene(root, world.PersistentScene());
    return panel;
}

void AdPanel::BuildFullScreen(const NetworkAd& ad) {
    Object& root = GetObject();
    // The backdrop hangs on the root rather than on the safe area, so it also covers the screen's
    // margins, and it comes first so that the rest is drawn over it.
    Object& backdrop = Node(root, "Backdrop");
    Frame(backdrop).Stretch();
    AddImage(backdrop, nullptr, kNight);  // takes every tap: the game underneath is covered

    Object& safe = Node(root, "Safe");
    Frame(safe).Stretch();
    safe.AddComponent<engine::SafeArea>();
    // For a full-screen ad ScreenRect() therefore reports the safe area, not the whole backdrop.
    _frame = engine::Handle<RectTransform>(&Frame(safe));

    AddTag(safe, {0.0f, 1.0f}, {250.0f, 80.0f}, {48.0f, -48.0f});

    Object& countdown = Node(safe, "Countdown");
    Frame(countdown).Place({1.0f, 1.0f}, {132.0f, 132.0f}, {-48.0f, -48.0f});
    AddImage(countdown, "art/ui/knob.svg", kRingBack).SetRaycastTarget(false);
    Object& ring = Node(countdown, "Ring");
    Frame(ring).Stretch(glm::vec4(6.0f));
    Image& ringImage = AddImage(ring, "art/ads/ring.svg", kAmber);
    // The ring is drawn as a radial fill starting at the top; OnUpdate sets the filled share to
    // the time left over the full length.
    ringImage.SetType(engine::ImageType::Filled);
    ringImage.SetFillMethod(engine::FillMethod::Radial);
    ringImage.SetFillOrigin(engine::FillOrigin::Top);
    ringImage.SetRaycastTarget(false);
    Object& number = Node(countdown, "Seconds");
    Frame(number).Stretch(glm::vec4(20.0f));
    _countdownText = engine::Handle<Text>(&AddText(number, "", 56.0f, Color::White()));
    _countdownRing = engine::Handle<Image>(&ringImage);
    _countdown = countdown.Self();

    Object& close = Node(safe, "Close");
    // Same corner, size and offset as the countdown. The two must not be active together: the
    // button starts inactive and ShowCloseButton swaps them.
    Frame(close).Place({1.0f, 1.0f}, {132.0f, 132.0f}, {-48.0f, -48.0f});
    AddImage(close, "art/ui/close.svg", Color::White());
    auto& closeButton = close.AddComponent<engine::Button>();
    close.SetActive(false);
    _close = close.Self();
    _closeClicks = closeButton.clicked.Subscribe([this] {
        // The _closable test keeps an ad from being closed before ShowCloseButton has run,
        // whatever the state of the button object.
        if (auto ad = _ad.lock(); ad && _closable) ad->Close();
    });

    // The card stretches between the tag row and the button, so it fits short screens as well as tall ones.
    Object& card = Node(safe, "Card");
    RectTransform& cardFrame = Frame(card);
    cardFrame.SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
    cardFrame.SetPivot({0.5f, 0.5f});
    // The height is the parent's less 670, and the upward shift of 165 splits that into 500 at the
    // foot and 170 at the top. On a safe area 1920 high the card runs from 500 to 1750.
    cardFrame.SetSizeDelta({940.0f, -(500.0f + 170.0f)});
    cardFrame.SetAnchoredPosition({0.0f, (500.0f - 170.0f) * 0.5f});
    AddImage(card, "art/ui/panel.svg", Color::White(), kPanelCorners).SetRaycastTarget(false);
    Object& picture = Node(card, "Picture");
    // The 300 at the foot is kept for the headline, stars and tagline, which are placed up from
    // the card's lower edge.
    Frame(picture).Stretch({40.0f, 300.0f, 40.0f, 40.0f});
    Image& pictureImage = AddImage(picture, "art/ads/scene_square.svg", Color::White());
    pictureImage.SetPreserveAspect(true);
    pictureImage.SetRaycastTarget(false);
    AddText(Band(card, "Headline", 40.0f, 40.0f, 175.0f, 110.0f), kHeadline, 84.0f, Color::White());
    for (int i = 0; i < 5; ++i) {
        Object& star = Node(card, "Star");
        // Centres the row on the middle star: the offsets are -144, -72, 0, 72 and 144, which
        // leaves 14 between stars 58 wide.
        Frame(star).Place({0.5f, 0.0f}, {58.0f, 58.0f}, {(static_cast<float>(i) - 2.0f) * 72.0f, 118.0f});
        AddImage(star, "art/ui/star.svg", Color::White()).SetRaycastTarget(false);
    }
    Object& tagline = Node(card, "Tagline");
    Frame(tagline).Place({0.5f, 0.0f}, {860.0f, 70.0f}, {0.0f, 40.0f});
    AddText(tagline, kTagline, 46.0f, kPale);

    // The format is matched by its exact text. For other formats _rewardText stays empty, and the
    // countdown and ShowCloseButton skip the reward line.
    if (ad.Format() == "Rewarded" || ad.Format() == "InterstitialReward") {
        Object& reward = Node(safe, "Reward");
        Frame(reward).Place({0.5f, 0.0f}, {900.0f, 70.0f}, {0.0f, 410.0f});
        _rewardText = engine::Handle<Text>(&AddText(reward, "Watch to the end for your reward", 48.0f, kGold));
        _rewarded = true;
    }

    RectTransform& action = AddAction(safe, "Play free", {0.5f, 0.0f}, {640.0f, 180.0f}, {0.0f, 200.0f});
    auto& actionButton = action.GetObject().AddComponent<engine::Button>();
    _action = engine::Handle<RectTransform>(&action);
    _actionClicks = actionButton.clicked.Subscribe([this] {
        if (auto ad = _ad.lock()) ad->Click();
    });

    Object& footer = Node(safe, "Footer");
    Frame(footer).Place({0.5f, 0.0f}, {1000.0f, 56.0f}, {0.0f, 110.0f});
    AddText(footer, Describe(ad), 30.0f, kDim);
}

// The place's size is in points and becomes canvas units here: 320 x 50 points gives 960 x 150. A
// width of zero or less means the full width of the safe area.
void AdPanel::BuildView(const AdViewPlace& place) {
    Object& safe = Node(GetObject(), "Safe");
    Frame(safe).Stretch();
    safe.AddComponent<engine::SafeArea>();

    const glm::vec2 units = place.size * kUnitsPerPoint;
    const float h = units.y;
    const glm::vec2 anchor = SpotAnchor(place.spot);
    Object& view = Node(safe, "View");
    RectTransform& frame = Frame(view);
    if (units.x <= 0.0f) {  // across the screen
        frame.SetAnchors({0.0f, anchor.y}, {1.0f, anchor.y});
        // The pivot follows the anchor's height, so a top view hangs down from the upper edge and
        // a bottom one stands on the lower edge. The spot's left or right part has no effect at
        // full width.
        frame.SetPivot({0.5f, anchor.y});
        frame.SetSizeDelta({0.0f, h});
    } else {
        frame.Place(anchor, units);
    }
    _frame = engine::Handle<RectTransform>(&frame);
    AddImage(view, "art/ui/card.svg", kPanel, kCardCorners);
    auto& tap = view.AddComponent<engine::Button>();
    tap.SetPressedScale(0.98f);
    // The whole card is the button here; _action just marks where the pill is, for ActionAt().
    _actionClicks = tap.clicked.Subscribe([this] {
        if (auto ad = _ad.lock()) ad->Click();
    });

    switch (place.layout) {
        case AdLayout::Rectangle:
        case AdLayout::NativeMedium: {
            const bool native = place.layout == AdLayout::NativeMedium;
            // A view 750 units high gets a band of 225; below a height of 600 the minimum of 180
            // applies.
            const float band = std::max(180.0f, h * 0.3f);  // the text and button band under the picture
            Object& picture = Node(view, "Picture");
            Frame(picture).Stretch({24.0f, band, 24.0f, 24.0f});
            Image& image = AddImage(picture, "art/ads/scene_wide.svg", Color::White());
            image.SetPreserveAspect(true);
            image.SetRaycastTarget(false);
            AddTag(view, {0.0f, 1.0f}, {180.0f, 56.0f}, {40.0f, -40.0f});
            float textLeft = 36.0f;
            if (native) {
                Object& icon = Node(view, "Icon");
                Frame(icon).Place({0.0f, 0.0f}, {band - 60.0f, band - 60.0f}, {30.0f, 30.0f});
                AddImage(icon, "art/ads/icon.svg", Color::White()).SetRaycastTarget(false);
                // The icon is 60 smaller than the band and starts 30 in, so text starting at the
                // band's height clears it by 30.
                textLeft = band;
            }
            // A full-width view has no width to take a share of, so it gets the cap of 300. A view
            // 900 wide gets 270, and the text then stops 330 short of the right edge.
            const float actionWidth = std::min(300.0f, units.x > 0.0f ? units.x * 0.3f : 300.0f);
            const float right = actionWidth + 60.0f;
            AddText(Band(view, "Headline", textLeft, right, band * 0.42f, band * 0.36f), kHeadline,
                    std::min(64.0f, band * 0.3f), Color::White(), HAlign::Left);
            // The body ends at 0.40 of the band and the headline starts at 0.42, so changing one
            // share means checking the other.
            AddText(Band(view, "Body", textLeft, right, band * 0.14f, band * 0.26f), kTagline,
                    std::min(40.0f, band * 0.2f), kPale, HAlign::Left);
            _action = engine::Handle<RectTransform>(&AddAction(view, native ? "Install" : "Open", {1.0f, 0.0f},
                                                               {actionWidth, std::min(120.0f, band * 0.5f)},
                                                               {-30.0f, band * 0.25f}));
            break;
        }
        case AdLayout::Banner:
        case AdLayout::NativeSmall:
        // Build sends FullScreen to BuildFullScreen, so this label is not reached from there.
        case AdLayout::FullScreen: {
            const bool native = place.layout == AdLayout::NativeSmall;
            // A banner 150 high gets a pad of 18, an icon of 114, text starting at 156 and a pill
            // 240 wide.
            const float pad = std::max(12.0f, h * 0.12f);
            const float iconSize = h - 2.0f * pad;
            Object& icon = Node(view, "Icon");
            Frame(icon).Place({0.0f, 0.5f}, {iconSize, iconSize}, {pad + 6.0f, 0.0f});
            AddImage(icon, "art/ads/icon.svg", Color::White()).SetRaycastTarget(false);
            const float actionWidth = std::max(180.0f, h * (native ? 0.95f : 1.6f));
            const float left = iconSize + 2.0f * pad + 6.0f;
            const float right = actionWidth + 2.0f * pad;
            const float tagHeight = std::max(30.0f, h * (native ? 0.2f : 0.28f));
            AddTag(view, {0.0f, 1.0f}, {tagHeight * 3.2f, tagHeight}, {left, -pad * 0.7f});
            const float textTop = pad * 0.7f + tagHeight;
            Object& headline = Node(view, "Headline");
            // With a body line the headline stops at 0.36 of the height, just where the body's top
            // inset of 0.64 ends; without one it reaches almost to the foot.
            Frame(headline).Stretch({left, native ? h * 0.36f : pad * 0.5f, right, textTop});
            AddText(headline, kHeadline, native ? h * 0.24f : h * 0.34f, Color::White(), HAlign::Left);
            if (native) {
                Object& body = Node(view, "Body");
                Frame(body).Stretch({left, pad * 0.6f, right, h * 0.64f});
                AddText(body, kTagline, h * 0.17f, kPale, HAlign::Left);
            }
            _action = engine::Handle<RectTransform>(&AddAction(view, native ? "Install" : "Open", {1.0f, 0.5f},
                                                               {actionWidth, h - 2.4f * pad}, {-pad - 6.0f, 0.0f}));
            break;
        }
    }
}

// Negative lengths count as zero. The direct OnUpdate() call shows the first number without
// waiting for a frame; with a length of zero it ends the countdown at once, so CountdownEnded()
// runs before this method returns.
void AdPanel::StartCountdown(double seconds) {
    _seconds = std::max(0.0, seconds);
    _deadline = engine::Run::Current().GetClock().RealTime() + _seconds;
    OnUpdate();
}

// Setting _closable is what makes the close handler and CloseAt() work; the handle tests let the
// call pass on panels that lack these parts.
void AdPanel::ShowCloseButton(bool rewardGranted) {
    _closable = true;
    if (_countdown) _countdown->SetActive(false);
    if (_close) _close->SetActive(true);
    if (_rewardText) _rewardText->SetText(rewardGranted ? "Reward granted!" : "No reward this time");
}

void AdPanel::OnUpdate() {
    if (_deadline < 0.0) return;
    const double left = _deadline - engine::Run::Current().GetClock().RealTime();
    if (left > 0.0) {
        // Rounds up, so 2.3 seconds left reads 3 and the last second reads 1. The tiny subtraction
        // keeps a rounding error just above 3 from showing as 4.
        const int whole = static_cast<int>(std::ceil(left - 1e-9));
        if (_countdownText) _countdownText->SetText(std::to_string(whole));
        if (_countdownRing) _countdownRing->SetFillAmount(_seconds > 0.0 ? static_cast<float>(left / _seconds) : 0.0f);
        if (_rewardText) _rewardText->SetText(fmt::format("Reward in {} s", whole));
        return;
    }
    // Cleared before the ad is told, so later frames return early and a countdown started from
    // within CountdownEnded() is not wiped out.
    _deadline = -1.0;
    if (auto ad = _ad.lock()) ad->CountdownEnded();
}

engine::Rect AdPanel::ScreenRect() const {
    return _frame ? _frame->ScreenRect() : engine::Rect{};
}

// The zero point stands for no usable close button, which is the answer until ShowCloseButton has
// run.
glm::vec2 AdPanel::CloseAt() const {
    if (!_close || !_closable) return glm::vec2(0.0f);
    return _close->GetComponent<RectTransform>()->ScreenRect().Center();
}

glm::vec2 AdPanel::ActionAt() const {
    return _action ? _action->ScreenRect().Center() : glm::vec2(0.0f);
}

}  // namespace sdk
