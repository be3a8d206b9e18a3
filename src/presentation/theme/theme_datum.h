#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/color.h"
#include "engine/gfx/material.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/texture.h"
#include "engine/registry/asset_ref.h"
#include "engine/ui/text/font.h"

namespace engine {
template <class T>
class Class;
}

namespace game::Ostrany::OstraFlexTheme {

using SpriteList = std::vector<std::shared_ptr<engine::Sprite>>;
using StringList = std::vector<std::string>;

/// One typed theme value, or nothing. Each kind answers exactly one requested type: there is no conversion (an int
/// does not answer a float request) and no subtype matching beyond what `Set` accepts.
class ThemeDatum {
public:
    /// The held value's kind. Abstract; the kinds below are its only implementations.
    class ValueBase {
    public:
        virtual ~ValueBase() = default;
        /// The one requested type this kind answers.
        virtual std::type_index Answers() const = 0;
        virtual std::any Get() const = 0;
    };
    /// A plain value, or a reference set in code (textures and materials have no file to be named by).
    template <class V>
    class Value final : public ValueBase {
    public:
        static constexpr bool kAuthored =
            std::is_arithmetic_v<V> || std::is_same_v<V, std::string> || std::is_same_v<V, engine::Color>;
        Value() = default;
        explicit Value(V held) : value(std::move(held)) {}
        std::type_index Answers() const override { return typeid(V); }
        std::any Get() const override { return value; }
        V value{};
    };
    /// An asset named in files by its path ("art/ui/pumpkin.svg"), loaded on first use; it answers requests for the
    /// asset itself, and always with the same object.
    template <class A>
    class AssetValue final : public ValueBase {
    public:
        static constexpr bool kAuthored = true;
        AssetValue() = default;
        explicit AssetValue(std::shared_ptr<A> held) { value.Set(held, held ? held->Name() : std::string()); }
        std::type_index Answers() const override { return typeid(std::shared_ptr<A>); }
        std::any Get() const override { return value.Get(); }
        engine::AssetRef<A> value;
    };
    /// A list answering requests for the list object itself. One set in code is held as that object; one read from
    /// a file is made from `value` at the first request and is the same object from then on.
    template <class Item, class Authored>
    class ListValue final : public ValueBase {
    public:
        using List = std::vector<Item>;
        static constexpr bool kAuthored = true;
        ListValue() = default;
        explicit ListValue(std::shared_ptr<List> held) : _list(std::move(held)) {}
        std::type_index Answers() const override { return typeid(std::shared_ptr<List>); }
        std::any Get() const override {
            if (!_list) {
                _list = std::make_shared<List>();
                for (const Authored& item : value) {
                    if constexpr (std::is_same_v<Item, Authored>)
                        _list->push_back(item);
                    else
                        _list->push_back(item.Get());
                }
            }
            return _list;
        }
        std::vector<Authored> value;  // as authored; unused once the list exists

    private:
        mutable std::shared_ptr<List> _list;
    };
    // Reference kinds hold the reference itself (the list object for the lists), never a copy.
    using BoolValue = Value<bool>;
    using IntValue = Value<int32_t>;
    using FloatValue = Value<float>;
    using StringValue = Value<std::string>;
    using ColorValue = Value<engine::Color>;
    using SpriteValue = AssetValue<engine::Sprite>;
    using TextureValue = Value<std::shared_ptr<engine::Texture>>;
    using MaterialValue = Value<std::shared_ptr<engine::Material>>;
    using FontValue = AssetValue<engine::Font>;
    using ListSpriteValue = ListValue<std::shared_ptr<engine::Sprite>, engine::AssetRef<engine::Sprite>>;
    using ListStringValue = ListValue<std::string, std::string>;

    ThemeDatum() = default;
    virtual ~ThemeDatum() = default;  // held by shared reference in variant rows, authored as a record
    static void Describe(engine::Class<ThemeDatum>& type);
    explicit ThemeDatum(std::shared_ptr<ValueBase> value) : _value(std::move(value)) {}

    /// Stores `value` as the first kind it fits: bool, int, float, string, colour, sprite, texture (any kind of
    /// texture), material, font, list of sprites, list of strings. An empty reference is refused and changes
    /// nothing; a value of no kind empties the datum (its earlier value is lost) and gives false.
    template <class T>
    bool Set(const T& value);

    /// The held value when `T` is exactly the type its kind answers (an empty reference counts).
    template <class T>
    bool TryGet(T& result) const {
        std::any held;
        if (!TryGetAny(typeid(T), held)) {
            result = T{};
            return false;
        }
        result = std::any_cast<T>(held);
        return true;
    }
    bool TryGetAny(std::type_index requested, std::any& result) const;

    bool Empty() const { return !_value; }
    const std::shared_ptr<ValueBase>& Held() const { return _value; }

private:
    std::shared_ptr<ValueBase> _value;
};

namespace detail {
template <class T>
constexpr bool kIsReference = requires(const T& v) { v == nullptr; };
}  // namespace detail

template <class T>
bool ThemeDatum::Set(const T& value) {
    using engine::Font;
    using engine::Material;
    using engine::Sprite;
    using engine::Texture;
    if constexpr (detail::kIsReference<T>) {
        if (value == nullptr) return false;
    }
    if constexpr (std::is_same_v<T, bool>) {
        _value = std::make_shared<BoolValue>(value);
    } else if constexpr (std::is_same_v<T, int32_t>) {
        _value = std::make_shared<IntValue>(value);
    } else if constexpr (std::is_same_v<T, float>) {
        _value = std::make_shared<FloatValue>(value);
    } else if constexpr (std::is_convertible_v<const T&, std::string>) {
        _value = std::make_shared<StringValue>(std::string(value));
    } else if constexpr (std::is_same_v<T, engine::Color>) {
        _value = std::make_shared<ColorValue>(value);
    } else if constexpr (std::is_convertible_v<const T&, std::shared_ptr<Sprite>>) {
        _value = std::make_shared<SpriteValue>(value);
    } else if constexpr (std::is_convertible_v<const T&, std::shared_ptr<Texture>>) {
        _value = std::make_shared<TextureValue>(value);
    } else if constexpr (std::is_convertible_v<const T&, std::shared_ptr<Material>>) {
        _value = std::make_shared<MaterialValue>(value);
    } else if constexpr (std::is_convertible_v<const T&, std::shared_ptr<Font>>) {
        _value = std::make_shared<FontValue>(value);
    } else if constexpr (std::is_convertible_v<const T&, std::shared_ptr<SpriteList>>) {
        _value = std::make_shared<ListSpriteValue>(value);
    } else if constexpr (std::is_convertible_v<const T&, std::shared_ptr<StringList>>) {
        _value = std::make_shared<ListStringValue>(value);
    } else {
        _value.reset();
        return false;
    }
    return true;
}

}  // namespace game::Ostrany::OstraFlexTheme
