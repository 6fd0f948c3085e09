#pragma once
// Storage for the events the bus makes itself (Raise and each EventProcessed). Every raise makes an
// event and its EventProcessed and drops the previous ones from Last, so blocks of one size are kept
// on a free list and reused instead of going to the heap twice per raise.

#include <cstddef>
#include <memory>
#include <new>

namespace Cindrel::Internal {

// The free list of blocks of one size and alignment, per thread: the bus runs on one thread, and an
// event dropped on another thread only feeds that thread's list.
template <size_t Size, size_t Align>
class EventBlocks {
public:
    static void* Take() {
        if (Node* node = head) {
            head = node->next;
            return node;
        }
        return ::operator new(Size, std::align_val_t(Align));
    }
    static void Give(void* block) noexcept {
        Node* node = ::new (block) Node{head};
        head = node;
    }

private:
    struct Node {
        Node* next;
    };
    static_assert(Size >= sizeof(Node) && Align >= alignof(Node));
    static inline thread_local Node* head = nullptr;
};

// An allocator for std::allocate_shared that takes single blocks from EventBlocks.
template <class T>
struct EventAllocator {
    using value_type = T;

    EventAllocator() noexcept = default;
    template <class U>
    EventAllocator(const EventAllocator<U>&) noexcept {}  // NOLINT(google-explicit-constructor)

    T* allocate(size_t count) {
        if (count != 1) {
            return std::allocator<T>().allocate(count);
        }
        return static_cast<T*>(EventBlocks<sizeof(T), alignof(T)>::Take());
    }
    void deallocate(T* block, size_t count) noexcept {
        if (count != 1) {
            std::allocator<T>().deallocate(block, count);
            return;
        }
        EventBlocks<sizeof(T), alignof(T)>::Give(block);
    }

    template <class U>
    bool operator==(const EventAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace Cindrel::Internal
