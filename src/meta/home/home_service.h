#pragma once

#include "foundation/bus/base_service.h"

namespace game {

/// The home screen's message: "NewSkin" when a home character is freed for the first time (the shop's notice mark
/// comes up). No payload.
class HomeService : public BaseService<HomeService> {
public:
    static constexpr const char* NewSkin = "NewSkin";
};

}  // namespace game
