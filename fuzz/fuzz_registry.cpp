// Fuzz target of the program registry "paths.set", read as a program's
// start-up reads it and written back.
#include <cstdio>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/program_registry.h"
#include "fuzz_files.h"
#include "fuzz_target.h"

ZEPH_FUZZ_TARGET(registry) {
    const std::string home = zeph::fuzz::PrivateFolder();
    zeph::ProgramIdentity identity{"Tundo", "Boxes", "/opt/zeph/Tundo5/Tundo5", home + "/data", home + "/docs"};
    zeph::ProgramContext ctx;
    zeph::ProgramRegistry registry;
    try {
        const zeph::ProgramPaths paths = zeph::BuildProgramPaths(identity);
        zeph::CreateFolders(paths.RadiceDati);
        // The input is written as the registry file at the path start-up reads, and CaricaPercorsi
        // then reads it as the program would.
        std::FILE* f = std::fopen(paths.PathsFilePath.c_str(), "wb");
        if (!f) return 0;
        if (size) std::fwrite(data, 1, size, f);
        std::fclose(f);
        registry.CaricaPercorsi(ctx, identity);
    } catch (const std::exception&) {
        return 0;
    }
    // Whatever the file held, reading must leave this program registered, with a number above 0,
    // and nothing named at index 0.
    ZEPH_FUZZ_CHECK(registry.TrovaProgramma("Tundo") > 0);
    ZEPH_FUZZ_CHECK(registry.ProgrammiNomi(0).empty());
    std::vector<zeph::RegistryEntry> entries;
    // Entries are numbered from 1 to NumeroProgrammi; formatting them runs the writer on whatever
    // was read.
    for (int i = 1; i <= registry.NumeroProgrammi(); ++i) entries.push_back(registry.Entry(i));
    (void)zeph::ProgramRegistry::Format(entries);
    return 0;
}
