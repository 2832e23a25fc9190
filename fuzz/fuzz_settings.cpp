// Fuzz target of the settings reader of both programs: whatever the file
// holds, every item the program reads is within its rule afterwards, and
// the conversions the programs make of the items stay within their types.
#include <string>

#include "common/settings_file.h"
#include "driver-editor/state/kelvra_settings.h"
#include "fuzz_target.h"

namespace {

void ReadWith(const std::vector<zeph::SettingDefault>& items, const std::string& bytes) {
    zeph::ProgramContext ctx;
    zeph::SettingsFile settings("Program.env", items);
    settings.ReadBytes(ctx, bytes);
    for (const zeph::SettingDefault& item : items) {
        const zeph::Variant& value = settings.Environment[static_cast<std::size_t>(item.index)];
        ZEPH_FUZZ_CHECK(zeph::SettingWithinRule(value, item));
        ZEPH_FUZZ_CHECK(settings.Checked(item.index) == value);
        (void)value.toBool();
        (void)value.toInteger();
        (void)value.toSingle();
        (void)value.toText();
    }
    (void)settings.Format();
}

}  // namespace

ZEPH_FUZZ_TARGET(settings) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    ReadWith(zeph::TundoSettingDefaults(), bytes);
    ReadWith(zeph::KelvraSettingDefaults(), bytes);
    return 0;
}
