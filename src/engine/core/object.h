// Base of scene objects and components, and the checked handle used for every link between
// objects that can die.
#pragma once

#include <memory>

namespace engine {

class Object;

// Shared between an object and the handles to it; the object clears it when it is freed.
struct LifeToken {
    Object* object = nullptr;
};

class Object {
public:
    Object() : token_(std::make_shared<LifeToken>(LifeToken{this})) {}
    virtual ~Object() { token_->object = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }
    // True between Destroy() and the end of the frame, when the object is freed.
    bool destroyPending() const { return destroyPending_; }

private:
    friend class Engine;
    std::shared_ptr<LifeToken> token_;
    bool destroyPending_ = false;
};

// A handle that reads as null once its object has been freed. Copyable, cheap, never dangling.
// Lifetime: the object stays readable through the handle until the end of the frame it was
// destroyed in, as it does for every other caller.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : token_(object ? object->lifeToken() : nullptr), object_(object) {}

    T* get() const { return token_ && token_->object ? object_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

private:
    std::shared_ptr<LifeToken> token_;
    T* object_ = nullptr;
};

}  // namespace engine
