// Something with a match-wide id and a scene object: temples, characters and power-ups.
#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Quillmoor::Lanefall {

class IIdentifiableObject {
public:
    virtual ~IIdentifiableObject() = default;
    virtual int Id() const = 0;
    // The scene object that represents it; null once that object has been destroyed.
    virtual engine::GameObject* SelfObject() const = 0;
    virtual engine::Transform* Transform() const = 0;
    virtual void Update() = 0;
    virtual void Dispose() = 0;
};

}  // namespace Quillmoor::Lanefall
