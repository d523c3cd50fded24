#pragma once

#include <cstdint>
#include <string>

#include "extensions/vbscript/Value.h"
#include "measurement/Measurements.h"

namespace kelvane {

// "Document": the object scripts reach the instrument by. Its members, in
// the order scripts know them:
//   Buffer                   a text property (FileDialog and InputBox leave
//                            their answer in it)
//   MessageBox text          a message box with OK
//   InputBox title           the "Parameters InputBox"; the answer as a number
//   FileDialog mode, pattern a chooser for "File(pattern)"; mode 1 saves;
//                            0 with the path in Buffer, -1 on cancel
//   ReadLen, ReadFs          sampleCount, sampleRate
//   WriteLen n, WriteFs r    set them (no redraw); 1
//   ReadCH1/ReadCH2 n, a     samples 0..n-1 of a channel into a(0..n-1); 0
//   WriteCH1/WriteCH2 n, a   a(0..n-1), truncated toward zero, their low 16
//                            bits, into the channel; 0
//   DataChanged              asks for a redraw once the script lets the
//                            window run; 1
//   openfile mode, path      the data file (0 read, 1 write); 1 or -1
//   closefile                0; -1 when its last writes failed (said in a
//                            message)
//   readdata type            one value, or -1 without an open file
//   writedata type, value    0, or -1 without an open file or when the
//                            write failed (a full disk)
//   Measure channel, name    one level or distortion measurement of channel
//                            1 or 2 by its JSON name ("rms_dbfs", "thd_db",
//                            "h3", ..., any case); Null where it cannot be had
// Member names are compared without regard to case. A count beyond the
// array or the channel capacity is runtime error 9, a length outside
// 0..204800, a data type outside 0..4, a channel other than 1 or 2 or an
// unknown measurement error 5: nothing outside the buffers is ever touched.
class ScriptDocument : public vbs::ScriptObject {
  public:
    vbs::Value Call(std::string_view member, std::span<vbs::Value*> arguments) override;
    void Assign(std::string_view member, const vbs::Value& value) override;

    const std::string& buffer() const { return buffer_; }

  private:
    // The channel's measurements, taken again only when its samples or the
    // settings have changed since the last Measure.
    const ChannelMeasurement& Measured(int channel);

    std::string buffer_;
    struct MeasuredChannel {
        std::uint64_t fingerprint = 0;
        int count = -1;
        bool live = false;
        MeasurementSettings settings{0, -1};
        int length = 0;
        ChannelMeasurement measurement;
    } measured_[2];
};

}  // namespace kelvane
