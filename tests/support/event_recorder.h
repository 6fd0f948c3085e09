#pragma once
// Every delivered event of one type, in order, while the recorder lives.

#include <cstddef>
#include <memory>
#include <vector>

namespace testing_support {

template <class T>
class Recorder {
public:
    Recorder() { T::AddListener(*this); }
    ~Recorder() { T::RemoveListener(*this); }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    void operator()(const T& event) { events.push_back(event.Shared()); }
    [[nodiscard]] std::size_t Count() const { return events.size(); }
    [[nodiscard]] const T& Last() const { return *events.back(); }

    std::vector<std::shared_ptr<const T>> events;
};

}  // namespace testing_support
