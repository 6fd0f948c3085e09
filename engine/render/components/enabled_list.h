#pragma once
// The enabled components of one class, kept by their OnEnable and OnDisable, so the frame walks
// only what draws instead of the whole scene.

#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class EnabledList {
public:
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }
    static void Add(T* item) {
        auto& items = Items();
        if (std::find(items.begin(), items.end(), item) == items.end()) {
            items.push_back(item);
        }
    }
    static void Remove(T* item) { std::erase(Items(), item); }
};

}  // namespace engine
