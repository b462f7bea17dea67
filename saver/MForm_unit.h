#pragma once
// The full-screen saver form: shows a new frame of the animation 20 ms after
// the last one was shown, hides the pointer, and closes on user input.
#include <cstdint>
#include <memory>

#include "platform/form.h"

class TMForm : public vcl::TFormClass {
public:
    explicit TMForm(vcl::TSystem& system);

    const vcl::TFormDesc& Description() const override;
    void Attach(vcl::TForm& form) override;
    vcl::THandlerTable Handlers() override;

    void FormCreate(vcl::TEventArgs& args);
    void FormActivate(vcl::TEventArgs& args);
    void MTimerTimer(vcl::TEventArgs& args);
    void FormMouseMove(vcl::TEventArgs& args);
    void FormKeyPress(vcl::TEventArgs& args);
    void FormMouseDown(vcl::TEventArgs& args);
    void FormClick(vcl::TEventArgs& args);
    void FormClose(vcl::TEventArgs& args);

    // The pointer anchor in window coordinates; -1, -1: none yet.
    std::int32_t MouseX = -1;
    std::int32_t MouseY = -1;
    bool FirstActivation = true;

private:
    vcl::TSystem& system_;
    vcl::TForm* form_ = nullptr;
};

// The form's description, as data.
const vcl::TFormDesc& MFormDescription();

// Unit state, shared by the process.
extern std::int32_t MoveEventsToIgnore;  // the first pointer moves never count
extern std::unique_ptr<vcl::TBitmap> FrameBitmap;
extern std::uint32_t FramesShown;  // frames drawn since the start
