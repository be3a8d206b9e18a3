#pragma once

namespace engine {

/// Base of anything the asset catalogue can load and hand out: data assets, skeleton data, pictures.
class Asset {
public:
    virtual ~Asset() = default;
};

}  // namespace engine
