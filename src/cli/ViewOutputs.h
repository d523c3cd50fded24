#pragma once

#include <string>

#include "cli/OutputFiles.h"
#include "cli/Subcommands.h"

namespace kelvane::cli {

// The view outputs of a subcommand that draws the display at its end:
// --png FILE (the 1024 x 720 canvas), --data FILE (the "Data copy" text) and
// --labels FILE (x, y, align and text of each label, tab-separated).
class ViewOutputs {
  public:
    explicit ViewOutputs(OutputFiles& outputs) : outputs_(outputs) {}
    // If args[i] is one of the three options, takes it and its value.
    bool Take(const Arguments& args, std::size_t& i);
    // Redraws the display once into an image (its notices on standard error)
    // and adds the asked-for outputs.
    void DrawAndAdd();

  private:
    OutputFiles& outputs_;
    std::string png_, data_, labels_;
};

}  // namespace kelvane::cli
