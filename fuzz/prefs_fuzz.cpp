// Fuzz target: a preference file from bytes, read by the preference store. Whatever the file holds,
// the store opens (keeping what it can), and what it then saves reads back as the same values.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "FuzzSupport.h"
#include "platform/prefs/PrefStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLog();
    const auto folder = fuzz::scratch().freshFolder("prefs");
    fuzz::writeFile(folder / "prefs.json", fuzz::asText(data, size));
    platform::PrefStore store(folder);
    const nlohmann::json opened = store.values();
    if (!store.save()) return 0;
    const platform::PrefStore reopened(folder);
    if (reopened.values() != opened) {
        std::fprintf(stderr, "prefs_fuzz: saved %s but read back %s\n", opened.dump().c_str(),
                     reopened.values().dump().c_str());
        std::abort();
    }
    return 0;
}
