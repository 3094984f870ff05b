/*
 * Keeps a process-wide table of named reconstruction implementations and creates an instance of
 * the one the environment selects. Registration and lookup go through the same table under one
 * mutex, so an implementation must be registered before a creation call can find it. Result texts
 * and progress access stand apart from the table and take no lock.
 */
#include "scan/reconstruction/reconstructionlibrary.h"

#include "app/logging.h"
#include "scan/reconstruction/recordingreconstruction.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdlib>
#include <mutex>
#include <vector>

namespace recon {

namespace {

struct Entry {
    std::string name;
    ReconstructionCreator creator;
};

// Built on first use, so registering from another file's static initialiser works too.
std::mutex &registryMutex()
{
    static std::mutex m;
    return m;
}

// The reference is to be used only while registryMutex is held, since a registration may move the
// entries.
std::vector<Entry> &registry()
{
    // The recording stand-in is always there, for tests and for runs of the
    // whole application without reconstruction.
    static std::vector<Entry> entries{{"recording", createRecordingReconstruction}};
    return entries;
}

// The closed libraries of the other platform exchange a scene type that is
// not available to this build, so they are never loaded; finding them beside
// the application is only worth a line on the log.
void noteClosedLibraries()
{
    // The application's folder can only be asked for once an application object exists.
    if (!QCoreApplication::instance())
        return;
#ifdef __APPLE__
    const char *suffix = ".dylib";
#else
    const char *suffix = ".so";
#endif
    const QString dir = QCoreApplication::applicationDirPath();
    for (const char *name : {"libHLVColorScan", "libHLVRBGScanMVSDLL"}) {
        const QString path = dir + QLatin1Char('/') + QLatin1String(name) + QLatin1String(suffix);
        if (QFileInfo::exists(path))
            qCInfo(lcReconstruction) << "not loading" << path << "(its scene interface is not available here);"
                                     << "using the built-in reconstruction";
    }
}

} // namespace

const char *resultText(int result)
{
    switch (result) {
    case ResultOk:
        return "done";
    case ResultStopped:
        return "stopped";
    case ResultBadArguments:
        return "arguments refused";
    case ResultMissingPicture:
        return "picture missing, unreadable or of the wrong size";
    case ResultNoSilhouette:
        return "no object found in a picture";
    case ResultObjectAtEdge:
        return "the object touches a picture's edge";
    case ResultEmptyVolume:
        return "nothing left of the object after carving";
    case ResultWriteFailed:
        return "a result file could not be written";
    case ResultInternalError:
        return "internal error";
    default:
        return "unknown failure";
    }
}

void storeProgress(int *progress, int value)
{
    // Relaxed order keeps the counter itself whole but orders no other memory: a value read is no
    // sign that other data is ready.
    if (progress)
        __atomic_store_n(progress, value, __ATOMIC_RELAXED);
}

int loadProgress(const int *progress)
{
    return progress ? __atomic_load_n(progress, __ATOMIC_RELAXED) : 0;
}

std::unique_ptr<ReconstructionLibrary> createReconstructionLibrary()
{
    const char *env = std::getenv("VELASCA_RECONSTRUCTION");
    const std::string choice = env ? env : "";
    // Only the first colon splits: "recording:/a:b" gives the name "recording" and the argument
    // "/a:b". Without a colon, substr takes the whole text as the name.
    const size_t colon = choice.find(':');
    std::string name = choice.substr(0, colon);
    const std::string argument = colon == std::string::npos ? std::string() : choice.substr(colon + 1);
    // Also reached by ":x", which selects "builtin" with the argument "x".
    if (name.empty())
        name = "builtin";
    if (name == "builtin")
        noteClosedLibraries();
    // Copied out under the lock and called after its release, so a creator may itself register an
    // implementation without deadlocking on the non-recursive mutex.
    ReconstructionCreator creator;
    {
        std::lock_guard<std::mutex> lock(registryMutex());
        for (const Entry &e : registry())
            if (e.name == name)
                creator = e.creator;
    }
    if (!creator) {
        qCWarning(lcReconstruction) << "no reconstruction is available under the name" << name.c_str();
        return nullptr;
    }
    return creator(argument);
}

void registerReconstructionLibrary(const std::string &name, ReconstructionCreator creator)
{
    std::lock_guard<std::mutex> lock(registryMutex());
    // Replacing in place keeps each name single; instances already created are unaffected.
    for (Entry &e : registry())
        if (e.name == name) {
            e.creator = std::move(creator);
            return;
        }
    registry().push_back({name, std::move(creator)});
}

} // namespace recon
