#pragma once

#include <string>
#include <vector>

namespace kelvane {

// Lets through only the notices that begin: a notice raised by a redraw and
// by the redraw before it is not shown again (a condition that holds while
// the generator ticks speaks once), until a redraw without it has come
// between.
class NoticeOnsets {
  public:
    std::vector<std::string> Take(const std::vector<std::string>& notices);

  private:
    std::vector<std::string> previous_;
};

}  // namespace kelvane
