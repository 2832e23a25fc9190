// Fuzz target of the window-placement records of both programs and the rules
// that fit them to a screen: the first 60 bytes are the records as the file
// holds them, the next bytes choose the screen. No record, however large or
// negative, may overflow the arithmetic of the fits.
#include <cstring>
#include <string>

#include "box-designer/procedures/main_window_placement.h"
#include "common/window_placement.h"
#include "driver-editor/state/kelvra_settings.h"
#include "fuzz_target.h"

namespace {

template <typename T>
T Take(const std::uint8_t*& data, std::size_t& size) {
    T value{};
    const std::size_t n = size < sizeof(T) ? size : sizeof(T);
    std::memcpy(&value, data, n);
    data += n;
    size -= n;
    return value;
}

}  // namespace

ZEPH_FUZZ_TARGET(placement) {
    char bytes[60] = {};
    std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
    const std::uint8_t* rest = data + (size < sizeof bytes ? size : sizeof bytes);
    std::size_t left = size < sizeof bytes ? 0 : size - sizeof bytes;
    zeph::PosizioneFinestra records[3];
    for (int i = 0; i < 3; ++i) {
        records[i] = zeph::DecodePlacement(bytes + 20 * i);
        ZEPH_FUZZ_CHECK(zeph::EncodePlacement(records[i]) == std::string(bytes + 20 * i, 20));
    }
    // A screen from 1 to 65535 pixels each way, at 1 to 255 twips a pixel.
    const auto widthPixels = static_cast<std::uint16_t>(Take<std::uint16_t>(rest, left) | 1);
    const auto heightPixels = static_cast<std::uint16_t>(Take<std::uint16_t>(rest, left) | 1);
    const int twipsX = Take<std::uint8_t>(rest, left) | 1;
    const int twipsY = Take<std::uint8_t>(rest, left) | 1;
    const auto frame = Take<std::int32_t>(rest, left);
    const auto panelTop = Take<std::int32_t>(rest, left);
    const auto panelHeight = Take<std::int32_t>(rest, left);
    const auto overhead = Take<std::int16_t>(rest, left);

    zeph::ScreenGeometry screen{double(twipsX), double(twipsY), double(widthPixels) * twipsX,
                                double(heightPixels) * twipsY};
    (void)zeph::PlaceMainWindow(records[0], screen, overhead, 4995 + 2595 + 180);

    zeph::ScreenMetrics metrics{widthPixels * twipsX, heightPixels * twipsY, double(twipsX), double(twipsY)};
    zeph::PosizioneFinestra kelvra = records[0];
    zeph::FitPlacementOnRead(kelvra, metrics);
    (void)zeph::PlaceAtStartUp(kelvra, metrics, zeph::StartUpWindow{frame, panelTop, panelHeight});
    zeph::PosizioneFinestra unfitted = records[1];
    (void)zeph::PlaceAtStartUp(unfitted, metrics, zeph::StartUpWindow{frame, panelTop, panelHeight});
    return 0;
}
