// Fuzz target: any bytes as a project file load or fail with an error, and what loads saves stably.
#include "base/tobrixError.h"
#include "project/projectFile.h"
#include "project/tobrixProject.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    TTobrixProject project;
    try {
        project.LoadFromData(bytes, QStringLiteral("/fuzz/input.tbx"));
    } catch (const ETobrixError& error) {
        // An error at a line names a line of the file.
        const auto* atLine = dynamic_cast<const ProjectFile::EProjectFileError*>(&error);
        if (atLine && atLine->Line() < 1)
            std::abort();
        // A failed load must still leave the text forms in step with the lists.
        if (project.FilesText() != project.FileList().Text())
            std::abort();
        return 0;
    }
    // What was read is written again and reads back the same; an empty EngineVersion is the one value
    // that a save leaves out and a load replaces by its default.
    const QByteArray saved = project.SaveToData();
    TTobrixProject reloaded;
    reloaded.LoadFromData(saved, QStringLiteral("/fuzz/saved.tbx"));
    if (!project.EngineVersion().isEmpty() && reloaded.SaveToData() != saved)
        std::abort();
    if (reloaded.FileList().Items() != project.FileList().Items())
        std::abort();
    return 0;
}
