#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;
class World;

/// A set of root objects that load and unload together. Ids are never reused, so a stale id finds nothing.
class Scene {
public:
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    uint32_t Id() const { return _id; }
    const std::string& Name() const { return _name; }
    /// The scene of objects that survive every load.
    bool IsPersistent() const { return _persistent; }
    size_t RootCount() const { return _roots.size(); }
    Object& Root(size_t index) const { return *_roots[index]; }
    /// The first root with that name, in authored order.
    Object* FindRoot(std::string_view name) const;

private:
    friend class World;
    friend class Object;
    Scene(uint32_t id, std::string name, bool persistent);

    uint32_t _id;
    std::string _name;
    bool _persistent;
    std::vector<std::unique_ptr<Object>> _roots;
};

}  // namespace engine
