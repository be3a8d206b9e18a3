/*
 * Animates a fixed pool of small images as dust inside this object's rectangle. OnCreate builds
 * the pool, and OnUpdate ages each mote, revives dead ones at a steady rate and lets Place turn
 * age into position, size and opacity. A life of 0 marks a free slot, and _carry holds the births
 * that are due but not yet made.
 */
#include "meta/shop/dust_motes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/run.h"
#include "engine/gfx/sprite.h"
#include "engine/registry/registry.h"
#include "engine/time/clock.h"
#include "engine/ui/layout/rect_transform.h"

namespace game {

void DustMotes::OnCreate() {
    std::shared_ptr<engine::Sprite> sprite;
    try {
        sprite = _sprite.Get();
    } catch (const std::exception&) {
        sprite = nullptr;  // plain squares of colour still read as dust
    }
    // The pool never grows, so _count caps the live motes. With the defaults, 4 births a second
    // times a mean life of 4 s needs about 16 of the 18 slots.
    for (int i = 0; i < _count; ++i) {
        engine::Object& child = engine::Run::Current().GetWorld().CreateObject("Mote", &GetObject());
        auto& rect = child.AddComponent<engine::RectTransform>();
        // Both anchors sit on the rectangle's origin corner, which lets Place use fraction times
        // size directly as the position.
        rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        auto& image = child.AddComponent<engine::Image>();
        image.SetRaycastTarget(false);
        if (sprite) image.SetSprite(sprite);
        image.SetColor(_startColor.WithAlpha(0.0f));
        Mote mote;
        mote.image = engine::Handle<engine::Image>(&image);
        _motes.push_back(mote);
    }
}

void DustMotes::SetColor(engine::Color color) {
    _startColor = color;
    // Place recomputes the fade, so a live mote changes colour without a jump in opacity. Dead
    // motes stay clear.
    for (Mote& mote : _motes)
        if (mote.life > 0.0f) Place(mote);
}

int DustMotes::LiveCount() const {
    int live = 0;
    for (const Mote& mote : _motes)
        live += mote.life > 0.0f;
    return live;
}

engine::Color DustMotes::MoteColor(int index) const {
    int live = 0;
    for (const Mote& mote : _motes) {
        if (mote.life <= 0.0f) continue;
        // The index counts live motes in pool order, not slots: with slots 0, 2 and 5 alive, index
        // 1 is slot 2. An index out of range gives the default colour.
        if (live++ == index) {
            const engine::Image* image = mote.image.Get();
            return image ? image->GetColor() : engine::Color();
        }
    }
    return {};
}

void DustMotes::Spawn(Mote& mote) {
    mote.start = {engine::Random::Range(0.05f, 0.95f), engine::Random::Range(0.0f, 0.45f)};
    // Both ends of _lifetime must be above zero, since a life of 0 means dead.
    mote.life = engine::Random::Range(_lifetime.x, _lifetime.y);
    mote.age = 0.0f;
    mote.sway = engine::Random::Range(0.0f, 6.2831853f);
    mote.size = engine::Random::Range(_size.x, _size.y);
}

void DustMotes::Place(Mote& mote) {
    engine::Image* image = mote.image.Get();
    const auto* area = GetObject().GetComponent<engine::RectTransform>();
    if (!image || !area) return;
    const glm::vec2 size = area->Size();
    const float t = mote.life > 0.0f ? mote.age / mote.life : 1.0f;
    // In a 200 by 400 area, a start of (0.5, 0.2) at half life gives y = (0.2 + 0.35) * 400 = 220,
    // and x stays within 8 units of 100.
    const glm::vec2 at{(mote.start.x + 0.04f * std::sin(mote.sway + t * 6.0f)) * size.x,
                       (mote.start.y + _rise * t) * size.y};
    if (auto* rect = image->GetObject().GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition(at);
        rect->SetSizeDelta({mote.size, mote.size});
    }
    // In over the first fifth, out over the last half.
    const float fade = t < 0.2f ? t / 0.2f : t > 0.5f ? (1.0f - t) / 0.5f : 1.0f;
    image->SetColor(_startColor.WithAlpha(_startColor.a * _alpha * std::max(fade, 0.0f)));
}

void DustMotes::OnUpdate() {
    const float dt = engine::Time::DeltaTime();
    // At 4 a second and 0.1 s frames this adds 0.4, so the third frame reaches 1.2, pays for one
    // birth and leaves 0.2.
    _carry += dt * _rate;
    for (Mote& mote : _motes) {
        if (mote.life > 0.0f) {
            mote.age += dt;
            if (mote.age >= mote.life) mote.life = 0.0f;
        }
        // Ageing comes first, so a mote that ends in this frame can be reborn in it.
        if (mote.life <= 0.0f && _carry >= 1.0f) {
            _carry -= 1.0f;
            Spawn(mote);
        }
        if (mote.life > 0.0f) {
            Place(mote);
        } else if (engine::Image* image = mote.image.Get()) {
            image->SetColor(_startColor.WithAlpha(0.0f));
        }
    }
    // While the pool is full, unpaid births would pile up and later burst out together; at most
    // one is kept.
    _carry = std::min(_carry, 1.0f);
}

void DustMotes::Describe(engine::Class<DustMotes>& type) {
    // _sprite and _count are read only in OnCreate, so changing them later does not alter the
    // existing pool.
    type.Field("_sprite", &DustMotes::_sprite)
        .Field("_startColor", &DustMotes::_startColor)
        .Field("_count", &DustMotes::_count)
        .Field("_rate", &DustMotes::_rate)
        .Field("_lifetime", &DustMotes::_lifetime)
        .Field("_size", &DustMotes::_size)
        .Field("_rise", &DustMotes::_rise)
        .Field("_alpha", &DustMotes::_alpha);
}

}  // namespace game
