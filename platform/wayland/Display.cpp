/*
 * Owns the connection to the compositor and the globals bound from it. Connect fills them in: the
 * registry announces globals, Global binds the known ones, and listeners write what the compositor
 * tells into the TWlOutput records. Completed output descriptions, removals and power changes are
 * passed on through events_, which may be null. Outputs and seats can come and go while the
 * program runs, so they are matched by registry id. A broken connection is not reported to
 * callers: it ends the process in Lost.
 */
#include "platform/wayland/Display.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <unistd.h>

#include "platform/wayland/Seat.h"
#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#include "wlr-output-power-management-unstable-v1-client-protocol.h"
#include "xdg-output-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace forms::wayland {

namespace {

// The compositor asks whether we still answer; an xdg-shell client that
// does not is taken for hung.
void Ping(void*, xdg_wm_base* base, std::uint32_t serial) { xdg_wm_base_pong(base, serial); }
const xdg_wm_base_listener kWmBaseListener = {Ping};

// --- zwlr_output_power_v1: whether the output is powered.
void PowerMode(void* data, zwlr_output_power_v1*, std::uint32_t mode) {
    auto* output = static_cast<TWlOutput*>(data);
    // Modes other than off count as powered.
    output->display->ReportPower(*output, mode == ZWLR_OUTPUT_POWER_V1_MODE_OFF);
}
// Another client controls it, or it is gone: nothing more is told.
void PowerFailed(void* data, zwlr_output_power_v1*) {
    auto* output = static_cast<TWlOutput*>(data);
    zwlr_output_power_v1_destroy(output->power);
    // Null marks the object as gone, so that neither GlobalRemove nor the destructor destroys it
    // twice.
    output->power = nullptr;
    // Without further news an output last recorded as off would stay off for good, so it is taken
    // as powered again.
    output->display->ReportPower(*output, false);
}
const zwlr_output_power_v1_listener kPowerListener = {PowerMode, PowerFailed};

// --- zxdg_output_v1: the output's place in the compositor's space, which
// wl_output leaves at 0, 0 on many compositors.
void LogicalPosition(void* data, zxdg_output_v1*, std::int32_t x, std::int32_t y) {
    auto* output = static_cast<TWlOutput*>(data);
    output->x = x;
    output->y = y;
}
void LogicalSize(void* data, zxdg_output_v1*, std::int32_t width, std::int32_t height) {
    auto* output = static_cast<TWlOutput*>(data);
    output->logicalWidth = width;
    output->logicalHeight = height;
}
void XdgDone(void*, zxdg_output_v1*) {}
void XdgName(void* data, zxdg_output_v1*, const char* name) {
    auto* output = static_cast<TWlOutput*>(data);
    // Only fills a gap: a name already given by wl_output is kept.
    if (output->name.empty() && name) output->name = name;
}
void XdgDescription(void*, zxdg_output_v1*, const char*) {}
const zxdg_output_v1_listener kXdgOutputListener = {LogicalPosition, LogicalSize, XdgDone, XdgName, XdgDescription};

}  // namespace

// --- wl_output: its scale, and its name where version 4 tells it; each
// complete description (done) is news for the application.
struct TWlOutputEvents {
    static void Geometry(void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                         const char*, const char*, std::int32_t) {}
    static void Mode(void* data, wl_output*, std::uint32_t flags, std::int32_t width, std::int32_t height, std::int32_t) {
        // A compositor may list modes that are not in use; only the current one gives the output's
        // size.
        if (!(flags & WL_OUTPUT_MODE_CURRENT)) return;
        auto* output = static_cast<TWlOutput*>(data);
        output->modeWidth = width;
        output->modeHeight = height;
    }
    static void Done(void* data, wl_output*) {
        auto* output = static_cast<TWlOutput*>(data);
        // Marks the record as complete enough to use; RequireSaverGlobals counts only outputs that
        // got this far. Later changes end in another done event and are reported again.
        output->ready = true;
        if (output->display->events_) output->display->events_->OutputsChanged();
    }
    static void Scale(void* data, wl_output*, std::int32_t factor) {
        // A factor below 1 is taken as 1, so scale stays positive for whoever multiplies or
        // divides by it.
        static_cast<TWlOutput*>(data)->scale = factor > 0 ? factor : 1;
    }
    static void Name(void* data, wl_output*, const char* name) {
        static_cast<TWlOutput*>(data)->name = name ? name : "";
    }
    static void Description(void*, wl_output*, const char*) {}
};

std::unique_ptr<TWlDisplay> TWlDisplay::Connect() {
    wl_display* display = wl_display_connect(nullptr);
    // No compositor to talk to is an ordinary result here, not an error: the caller gets null.
    if (!display) return nullptr;
    std::unique_ptr<TWlDisplay> d(new TWlDisplay(display));
    // The globals, then what they first tell (the outputs' descriptions).
    d->Roundtrip();
    // An output is bound during the first round trip, so its description can only be relied on
    // after a second. With one, RequireSaverGlobals might find no output ready.
    d->Roundtrip();
    return d;
}

TWlDisplay::TWlDisplay(wl_display* display) : display_(display) {
    const char* name = std::getenv("WAYLAND_DISPLAY");
    // Follows the rule wl_display_connect uses for a null name, so that messages name the socket
    // that was asked for.
    name_ = name && *name ? name : "wayland-0";
    static const wl_registry_listener kRegistryListener = {Global, GlobalRemove};
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &kRegistryListener, this);
}

TWlDisplay::~TWlDisplay() {
    // Objects go before the managers they were made from, and the registry and connection last,
    // since destroying a proxy needs a live connection. The order also keeps seats from outliving
    // the display they refer to.
    seats_.clear();
    for (const auto& o : outputs_) {
        if (o->power) zwlr_output_power_v1_destroy(o->power);
        if (o->xdgOutput) zxdg_output_v1_destroy(o->xdgOutput);
        wl_output_destroy(o->output);
    }
    outputs_.clear();
    if (powerManager_) zwlr_output_power_manager_v1_destroy(powerManager_);
    if (xdgOutputs_) zxdg_output_manager_v1_destroy(xdgOutputs_);
    if (layerShell_) zwlr_layer_shell_v1_destroy(layerShell_);
    if (wmBase_) xdg_wm_base_destroy(wmBase_);
    if (shm_) wl_shm_destroy(shm_);
    if (compositor_) wl_compositor_destroy(compositor_);
    wl_registry_destroy(registry_);
    // Sends the destroy requests queued above; disconnecting alone would not.
    wl_display_flush(display_);
    wl_display_disconnect(display_);
}

void TWlDisplay::Global(void* data, wl_registry* registry, std::uint32_t id, const char* interface,
                        std::uint32_t version) {
    auto* self = static_cast<TWlDisplay*>(data);
    // Binds at the lower of what the compositor offers and what this code handles: version 6
    // offered with 4 handled binds 4, version 2 offered binds 2. Asking for more than is offered
    // is a protocol error, and a higher version could send events the listeners have no entry for.
    auto bind = [&](const wl_interface* i, std::uint32_t highest) {
        return wl_registry_bind(registry, id, i, version < highest ? version : highest);
    };
    if (std::strcmp(interface, wl_compositor_interface.name) == 0) {
        // Kept beside the proxy, by the same rule, since the bound version decides which surface
        // requests may be sent.
        self->compositorVersion_ = static_cast<int>(version < 4 ? version : 4);
        self->compositor_ = static_cast<wl_compositor*>(bind(&wl_compositor_interface, 4));
    } else if (std::strcmp(interface, wl_shm_interface.name) == 0) {
        self->shm_ = static_cast<wl_shm*>(bind(&wl_shm_interface, 1));
    } else if (std::strcmp(interface, zwlr_layer_shell_v1_interface.name) == 0) {
        self->layerShell_ = static_cast<zwlr_layer_shell_v1*>(bind(&zwlr_layer_shell_v1_interface, 4));
    } else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0) {
        self->wmBase_ = static_cast<xdg_wm_base*>(bind(&xdg_wm_base_interface, 2));
        // Added at once, so that no ping goes unanswered.
        xdg_wm_base_add_listener(self->wmBase_, &kWmBaseListener, self);
    } else if (std::strcmp(interface, zxdg_output_manager_v1_interface.name) == 0) {
        self->xdgOutputs_ = static_cast<zxdg_output_manager_v1*>(bind(&zxdg_output_manager_v1_interface, 2));
        // Globals come in no fixed order. Outputs announced before this manager get their extra
        // object here; those announced later get it from AddOutput.
        for (const auto& o : self->outputs_) self->Describe(*o);
    } else if (std::strcmp(interface, zwlr_output_power_manager_v1_interface.name) == 0) {
        self->powerManager_ =
            static_cast<zwlr_output_power_manager_v1*>(bind(&zwlr_output_power_manager_v1_interface, 1));
        // The same catching up for outputs that came before the power manager.
        for (const auto& o : self->outputs_) self->Describe(*o);
    } else if (std::strcmp(interface, wl_output_interface.name) == 0) {
        self->AddOutput(id, version);
    } else if (std::strcmp(interface, wl_seat_interface.name) == 0) {
        // Bound at version 5 at most; the TWlSeat made from it takes the registry id, by which
        // GlobalRemove finds it again.
        auto* seat = static_cast<wl_seat*>(bind(&wl_seat_interface, 5));
        self->seats_.push_back(std::make_unique<TWlSeat>(*self, id, seat));
    }
}

// Only the id is told, not the kind of global, so outputs are searched first, then seats. An id
// that matches neither is ignored.
void TWlDisplay::GlobalRemove(void* data, wl_registry*, std::uint32_t id) {
    auto* self = static_cast<TWlDisplay*>(data);
    auto& outputs = self->outputs_;
    for (auto it = outputs.begin(); it != outputs.end(); ++it) {
        if ((*it)->id != id) continue;
        // Moved out of the list but kept alive: OutputsChanged then sees the remaining outputs
        // only, while surfaces still holding a pointer to this one can let go of it. It is freed
        // on return.
        std::unique_ptr<TWlOutput> gone = std::move(*it);
        outputs.erase(it);
        // The surfaces on it go first: they name it.
        if (self->events_) self->events_->OutputsChanged();
        if (gone->power) zwlr_output_power_v1_destroy(gone->power);
        if (gone->xdgOutput) zxdg_output_v1_destroy(gone->xdgOutput);
        // Unlike a plain destroy, release also tells the compositor that the output object is
        // finished with.
        wl_output_release(gone->output);
        return;
    }
    auto& seats = self->seats_;
    for (auto it = seats.begin(); it != seats.end(); ++it)
        if ((*it)->Id() == id) {
            // Erasing ends the loop at once, as the iterator is no longer valid.
            seats.erase(it);
            return;
        }
}

void TWlDisplay::AddOutput(std::uint32_t id, std::uint32_t version) {
    static const wl_output_listener kOutputListener = {TWlOutputEvents::Geometry, TWlOutputEvents::Mode,
                                                       TWlOutputEvents::Done,     TWlOutputEvents::Scale,
                                                       TWlOutputEvents::Name,     TWlOutputEvents::Description};
    auto output = std::make_unique<TWlOutput>();
    output->display = this;
    output->id = id;
    output->output = static_cast<wl_output*>(wl_registry_bind(registry_, id, &wl_output_interface, version < 4 ? version : 4));
    // The listener keeps a raw pointer to the record. The record is on the heap behind a
    // unique_ptr, so its address stays the same when outputs_ grows or shrinks.
    wl_output_add_listener(output->output, &kOutputListener, output.get());
    outputs_.push_back(std::move(output));
    // Called once the record is in its final place; managers not yet announced are made up for in
    // Global.
    Describe(*outputs_.back());
}

// Can be called repeatedly for the same output: a manager that is absent is skipped, and an object
// already made is not made again. That is what lets Global and AddOutput both call it, in
// whichever order the globals come.
void TWlDisplay::Describe(TWlOutput& output) {
    if (xdgOutputs_ && !output.xdgOutput) {
        output.xdgOutput = zxdg_output_manager_v1_get_xdg_output(xdgOutputs_, output.output);
        zxdg_output_v1_add_listener(output.xdgOutput, &kXdgOutputListener, &output);
    }
    if (powerManager_ && !output.power) {
        output.power = zwlr_output_power_manager_v1_get_output_power(powerManager_, output.output);
        zwlr_output_power_v1_add_listener(output.power, &kPowerListener, &output);
    }
}

TWlOutput* TWlDisplay::OutputOf(wl_output* output) const {
    for (const auto& o : outputs_)
        if (o->output == output) return o.get();
    // Null for an output already removed, or one never bound here.
    return nullptr;
}

void TWlDisplay::ReportPower(TWlOutput& output, bool off) {
    // Only changes are passed on; a repeated mode, or a failure while the output was on, stays
    // silent.
    if (output.off == off) return;
    output.off = off;
    if (events_) events_->OutputPower(output);
}

// Checks before a form is built that it could be shown, and throws one line fit for the user
// otherwise. Either shell will do; shared memory and at least one fully described output are
// required.
void TWlDisplay::RequireSaverGlobals() const {
    const std::string where = "the Wayland compositor \"" + name_ + "\"";
    if (!compositor_ || !shm_) throw std::runtime_error(where + " offers no shared-memory pictures (wl_shm)");
    if (!layerShell_ && !wmBase_)
        throw std::runtime_error(where + " offers neither the layer shell nor xdg-shell: the saver cannot cover its outputs");
    bool any = false;
    for (const auto& o : outputs_) any = any || o->ready;
    if (!any) throw std::runtime_error(where + " has no output to show the saver on");
}

// Blocks until the compositor has answered everything sent so far, dispatching events meanwhile,
// so handlers run inside this call.
void TWlDisplay::Roundtrip() {
    if (wl_display_roundtrip(display_) < 0) Lost();
}

// Runs handlers for events already read into the queue; it neither reads from the socket nor
// waits.
void TWlDisplay::DispatchPending() {
    if (wl_display_dispatch_pending(display_) < 0) Lost();
}

// False means the socket is full and part of the requests is still queued: call again later. Other
// failures do not return.
bool TWlDisplay::Flush() {
    if (wl_display_flush(display_) >= 0) return true;
    // errno must be looked at straight after the flush, before another call can change it.
    if (errno == EAGAIN) return false;
    Lost();
}

// Does not return, which is why Flush needs no result after calling it. A protocol error means the
// compositor rejected a request, so the message gives the interface and code; anything else is
// told as a lost connection.
void TWlDisplay::Lost() const {
    const int error = wl_display_get_error(display_);
    if (error == EPROTO) {
        // Stays null when the library cannot name the interface, and the message then says
        // "protocol" instead.
        const wl_interface* interface = nullptr;
        std::uint32_t id = 0;
        const std::uint32_t code = wl_display_get_protocol_error(display_, &interface, &id);
        std::fprintf(stderr, "veltrane: the Wayland compositor \"%s\" refused a request (%s error %u)\n",
                     name_.c_str(), interface ? interface->name : "protocol", code);
    } else {
        std::fprintf(stderr, "veltrane: lost the connection to the Wayland compositor \"%s\"\n", name_.c_str());
    }
    std::fflush(stderr);
    // Ends at once with status 1, running no destructors or exit handlers: those would send
    // requests over a dead connection. Stream buffers are not flushed either, hence the explicit
    // flush before it.
    _exit(1);
}

}  // namespace forms::wayland
