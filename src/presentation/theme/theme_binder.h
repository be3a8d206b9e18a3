#pragma once

namespace game::Ostrany::OstraFlexTheme {

class ThemeToken;
class ThemeState;

/// Anything the theme engine pushes values to: it names its token and, when accepting, resolves that token
/// through the state it is handed and applies the answer.
class IThemeBinder {
public:
    virtual ~IThemeBinder() = default;
    virtual const ThemeToken* Token() const = 0;
    virtual bool Accept() const = 0;
    /// `state` may be null (no engine state yet): then nothing happens.
    virtual void ApplyFromState(ThemeState* state) = 0;
};

/// Marks a binder whose values are of type T.
template <class T>
class IThemeBinderOf : public IThemeBinder {};

}  // namespace game::Ostrany::OstraFlexTheme
