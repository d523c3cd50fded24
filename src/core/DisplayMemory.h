#pragma once

#include <any>
#include <typeindex>
#include <unordered_map>

namespace kelvane {

// What a view keeps from one redraw to the next for the displays that build
// on what they saw before: running averages, peak holds, scrolling
// histories, results kept while their input is unchanged. Each display keeps
// one value of a type of its own, made empty on first use. A view has one
// memory, used on the view's thread only.
class DisplayMemory {
  public:
    template <typename T>
    T& Of() {
        std::any& slot = values_[std::type_index(typeid(T))];
        if (!slot.has_value()) slot.emplace<T>();
        return *std::any_cast<T>(&slot);
    }
    // Forgets what one display kept.
    template <typename T>
    void Forget() {
        values_.erase(std::type_index(typeid(T)));
    }

  private:
    std::unordered_map<std::type_index, std::any> values_;
};

}  // namespace kelvane
