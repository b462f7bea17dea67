#pragma once
// The process's one connection to the Wayland compositor: the globals the
// saver speaks with, its outputs (each with its place, size, scale and
// power) and its seats. A connection that breaks ends the program with one
// line, as a lost X server does.
#include <wayland-client.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct zwlr_layer_shell_v1;
struct zwlr_output_power_manager_v1;
struct zwlr_output_power_v1;
struct zxdg_output_manager_v1;
struct zxdg_output_v1;
struct xdg_wm_base;

namespace forms::wayland {

class TWlInput;
class TWlSeat;

class TWlDisplay;

// One output as the compositor tells it.
struct TWlOutput {
    TWlDisplay* display = nullptr;
    std::uint32_t id = 0;  // the registry's name for it
    wl_output* output = nullptr;
    zxdg_output_v1* xdgOutput = nullptr;
    zwlr_output_power_v1* power = nullptr;
    std::string name;
    int x = 0, y = 0;  // its place in the compositor's space (logical pixels)
    int logicalWidth = 0, logicalHeight = 0;  // its size there, where told
    int modeWidth = 0, modeHeight = 0;        // its pixels
    int scale = 1;
    bool ready = false;  // the first description is complete
    bool off = false;    // its power is off
};

// What the connection tells its owner (the application).
class TWlDisplayEvents {
public:
    virtual ~TWlDisplayEvents() = default;
    // An output came, went or changed its scale or place.
    virtual void OutputsChanged() = 0;
    // An output's power went off or on.
    virtual void OutputPower(TWlOutput& output) = 0;
};

class TWlDisplay {
public:
    // Connects to the compositor WAYLAND_DISPLAY names (its default where
    // unset) and learns its globals and outputs; null when none answers.
    static std::unique_ptr<TWlDisplay> Connect();
    ~TWlDisplay();
    TWlDisplay(const TWlDisplay&) = delete;
    TWlDisplay& operator=(const TWlDisplay&) = delete;

    void SetEvents(TWlDisplayEvents* events) { events_ = events; }
    // Where the seats' input goes (null: nowhere yet).
    void SetInput(TWlInput* input) { input_ = input; }
    TWlInput* Input() const { return input_; }
    wl_display* Display() const { return display_; }
    // The socket's name, for the user: "wayland-1".
    const std::string& Name() const { return name_; }

    wl_compositor* Compositor() const { return compositor_; }
    int CompositorVersion() const { return compositorVersion_; }
    wl_shm* Shm() const { return shm_; }
    zwlr_layer_shell_v1* LayerShell() const { return layerShell_; }
    xdg_wm_base* WmBase() const { return wmBase_; }
    const std::vector<std::unique_ptr<TWlOutput>>& Outputs() const { return outputs_; }
    const std::vector<std::unique_ptr<TWlSeat>>& Seats() const { return seats_; }
    TWlOutput* OutputOf(wl_output* output) const;

    // Throws std::runtime_error with one line for the user when the
    // compositor cannot show the saver: no output, or neither the layer
    // shell nor xdg-shell.
    void RequireSaverGlobals() const;

    // Sends what is queued and waits until the compositor has answered it.
    void Roundtrip();
    // Handles the events read so far.
    void DispatchPending();
    // Sends what is queued; false when the socket is full for now.
    bool Flush();
    // The connection broke (the compositor went away, or refused a request):
    // one line on standard error, and the program ends with exit code 1,
    // asking nothing more of the connection.
    [[noreturn]] void Lost() const;

    // An output's power as the power protocol reports it; also the way in
    // for tests on compositors that cannot turn an output off.
    void ReportPower(TWlOutput& output, bool off);

private:
    explicit TWlDisplay(wl_display* display);
    static void Global(void* data, wl_registry* registry, std::uint32_t id, const char* interface, std::uint32_t version);
    static void GlobalRemove(void* data, wl_registry* registry, std::uint32_t id);
    void AddOutput(std::uint32_t id, std::uint32_t version);
    // Asks for what the output's core description lacks: its place and its power.
    void Describe(TWlOutput& output);
    friend struct TWlOutputEvents;

    wl_display* display_;
    std::string name_;
    wl_registry* registry_ = nullptr;
    wl_compositor* compositor_ = nullptr;
    int compositorVersion_ = 0;
    wl_shm* shm_ = nullptr;
    zwlr_layer_shell_v1* layerShell_ = nullptr;
    xdg_wm_base* wmBase_ = nullptr;
    zxdg_output_manager_v1* xdgOutputs_ = nullptr;
    zwlr_output_power_manager_v1* powerManager_ = nullptr;
    std::vector<std::unique_ptr<TWlOutput>> outputs_;
    std::vector<std::unique_ptr<TWlSeat>> seats_;
    TWlDisplayEvents* events_ = nullptr;
    TWlInput* input_ = nullptr;
};

}  // namespace forms::wayland
