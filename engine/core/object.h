#pragma once
// Object identity and safe references.
//
// Every scene object, component and asset is an Object. An Object owns a small life block that
// outlives it while references exist; destroying the Object clears the block, so every Ref to it
// tests false from then on and never dangles. Everything runs on the main thread, so the counts
// are plain integers.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

class Object;

namespace detail {
struct LifeBlock {
    Object* object = nullptr;
    uint32_t refs = 0;
};
}  // namespace detail

// A counted handle on an object's life block.
class Life {
public:
    Life() = default;
    explicit Life(detail::LifeBlock* block) : block(block) { Acquire(); }
    Life(const Life& other) : block(other.block) { Acquire(); }
    Life(Life&& other) noexcept : block(std::exchange(other.block, nullptr)) {}
    Life& operator=(const Life& other) {
        if (block != other.block) {
            Release();
            block = other.block;
            Acquire();
        }
        return *this;
    }
    Life& operator=(Life&& other) noexcept {
        if (this != &other) {
            Release();
            block = std::exchange(other.block, nullptr);
        }
        return *this;
    }
    ~Life() { Release(); }

    [[nodiscard]] bool Alive() const { return block != nullptr && block->object != nullptr; }
    [[nodiscard]] Object* Get() const { return block != nullptr ? block->object : nullptr; }
    [[nodiscard]] bool SameAs(const Life& other) const { return block == other.block; }

private:
    friend class Object;
    void Acquire() {
        if (block != nullptr) {
            ++block->refs;
        }
    }
    // Out of line: GCC 12 reports a false use-after-free when it inlines two releases of one block.
    void Release();
    detail::LifeBlock* block = nullptr;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    [[nodiscard]] const Life& GetLife() const { return life; }
    [[nodiscard]] uint64_t InstanceId() const { return instanceId; }

    virtual const std::string& GetName() const;
    // The registered class name; classes declared with ENGINE_COMPONENT override it.
    [[nodiscard]] virtual std::string_view ClassName() const { return "Object"; }

private:
    Life life;
    uint64_t instanceId;
};

// Raised when code dereferences a reference whose object has been destroyed.
class MissingReferenceError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A safe reference: tests false and yields null once its object has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr(object) {
        if (object != nullptr) {
            life = static_cast<const Object*>(object)->GetLife();
        }
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    [[nodiscard]] T* Get() const { return life.Alive() ? ptr : nullptr; }
    explicit operator bool() const { return life.Alive(); }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    void Reset() {
        ptr = nullptr;
        life = Life();
    }

private:
    T& Checked() const {
        T* object = Get();
        if (object == nullptr) {
            throw MissingReferenceError("The object of this reference has been destroyed or was never set.");
        }
        return *object;
    }
    T* ptr = nullptr;
    Life life;
};

}  // namespace engine
