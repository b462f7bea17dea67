/*
 * Picks the backend that serves a run mode and words the error when none can. ChooseBackend goes
 * by the requested name or else by the order of the list, asks Has about the part, and builds its
 * messages from PartName and Names. The pointers stay the caller's, and the reference returned is
 * to one of those same objects.
 */
#include "platform/Backend.h"

#include <stdexcept>

namespace forms {

namespace {

const char* PartName(TPart part) {
    switch (part) {
    case TPart::Saver: return "saver";
    case TPart::SetupDialog: return "setup dialog";
    case TPart::Preview: return "preview";
    case TPart::Hack: return "hack mode";
    }
    return "part";
}

std::string Names(const std::vector<TBackend*>& backends) {
    std::string names;
    for (const TBackend* b : backends) names += (names.empty() ? "" : ", ") + std::string(b->Name());
    return names;
}

}  // namespace

bool Has(TBackend& backend, TPart part) {
    switch (part) {
    case TPart::Saver: return true;
    case TPart::SetupDialog: return backend.SetupDialog();
    case TPart::Preview: return backend.Preview() != nullptr;
    case TPart::Hack: return backend.Hack() != nullptr;
    }
    return false;
}

TBackend& ChooseBackend(const std::vector<TBackend*>& backends, const std::string& requested, TPart part) {
    if (backends.empty()) throw std::logic_error("the program holds no backend");
    if (!requested.empty()) {
        for (TBackend* b : backends) {
            if (requested != b->Name()) continue;
            // A backend asked for by name is not swapped for another: a missing part is an error
            // even when a different backend has it.
            if (!Has(*b, part))
                throw std::runtime_error("the " + requested + " backend (VELTRANE_BACKEND) has no " + PartName(part));
            return *b;
        }
        throw std::runtime_error("VELTRANE_BACKEND=\"" + requested + "\" names no backend; there are: " +
                                 Names(backends));
    }
    if (part == TPart::Saver) {
        // Comparing i + 1 leaves the last backend out, so with a single one the loop runs zero
        // times.
        for (std::size_t i = 0; i + 1 < backends.size(); ++i)
            if (backends[i]->Answers()) return *backends[i];
        return *backends.back();
    }
    for (TBackend* b : backends)
        if (Has(*b, part)) return *b;
    throw std::runtime_error(std::string("no backend here has a ") + PartName(part) + " (there are: " +
                             Names(backends) + ")");
}

}  // namespace forms
