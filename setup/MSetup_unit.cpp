// The setup dialog: its description and its handlers.
#include "setup/MSetup_unit.h"

#include <stdexcept>
#include <string>

// The build's (VELTRANE_HOMEPAGE in the top CMakeLists.txt).
const char* const MakerLink = VELTRANE_HOMEPAGE;

namespace {

forms::TFontDesc LabelFont(forms::TColor color) {
    forms::TFontDesc font;
    font.name = "Arial";
    font.height = -16;
    font.bold = true;
    font.fixedPitch = true;
    font.color = color;
    return font;
}

forms::TComponentDesc Label(const char* name, int left, int top, int width, int height, const char* caption,
                          forms::TColor color, const char* onClick) {
    forms::TComponentDesc c;
    c.kind = forms::TComponentKind::Label;
    c.name = name;
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    c.caption = caption;
    c.autoSize = true;
    c.parentFont = false;
    c.font = LabelFont(color);
    c.cursor = forms::TCursor::crHandPoint;
    c.events = {{forms::TEvent::OnClick, onClick}};
    return c;
}

forms::TComponentDesc Button(const char* name, int left, const char* caption, const char* onClick) {
    forms::TComponentDesc c;
    c.kind = forms::TComponentKind::Button;
    c.name = name;
    c.left = left;
    c.top = 189;
    c.width = 66;
    c.height = 23;
    c.caption = caption;
    c.events = {{forms::TEvent::OnClick, onClick}};
    return c;
}

forms::TFormDesc MakeDescription() {
    forms::TFormDesc d;
    d.name = "MSetup";
    d.className = "TMSetup";
    d.caption = "Veltrane Screensaver 1.0";
    d.borderStyle = forms::TBorderStyle::bsSingle;
    d.borderIcons = {/*systemMenu=*/true, /*minimize=*/false, /*maximize=*/false};
    d.color = forms::clBtnFace;
    d.position = forms::TPosition::poScreenCenter;
    d.icon = "MAINICON";
    d.font.name = "MS Sans Serif";
    d.font.height = -11;
    d.clientWidth = 292;
    // 186 for the picture and the labels, then the row of the setting and the buttons.
    d.clientHeight = 220;
    d.pixelsPerInch = 96;
    d.textHeight = 13;
    d.events = {{forms::TEvent::OnCreate, "FormCreate"}};

    forms::TComponentDesc logo;
    logo.kind = forms::TComponentKind::Image;
    logo.name = "LogoImage";
    logo.left = 76;
    logo.top = 10;
    logo.width = 152;
    logo.height = 112;
    logo.autoSize = true;
    logo.picture = "MINIBMP";
    logo.cursor = forms::TCursor::crHandPoint;
    logo.events = {{forms::TEvent::OnClick, "LogoImageClick"}};

    forms::TComponentDesc animate;
    animate.kind = forms::TComponentKind::CheckBox;
    animate.name = "AnimateCheckBox";
    animate.left = 8;
    animate.top = 192;
    animate.width = 134;
    animate.height = 17;
    animate.caption = "Animate every monitor";

    forms::TComponentDesc ok = Button("OkButton", 146, "OK", "OkButtonClick");
    ok.defaultButton = true;
    forms::TComponentDesc cancel = Button("CancelButton", 218, "Cancel", "CancelButtonClick");
    cancel.cancelButton = true;

    d.components = {
        logo,
        Label("Label1", 8, 136, 147, 19, "Please visit our site", forms::clWindowText, "Label1Click"),
        Label("Label2", 8, 160, 33, 19, "Link", forms::clBlue, "Label2Click"),
        animate,
        ok,
        cancel,
    };
    return d;
}

// Both labels are centred on the dialog's outer width, frame included.
void CentreLabel(forms::TLabel& label, int dialogWidth) { label.SetLeft(CentredLeft(dialogWidth, label.Width())); }

}  // namespace

int CentredLeft(int dialogWidth, int labelWidth) {
    // C++ integer division truncates toward zero: a difference of -3 gives -1.
    return (dialogWidth - labelWidth) / 2;
}

const forms::TFormDesc& MSetupDescription() {
    static const forms::TFormDesc desc = MakeDescription();
    return desc;
}

TMSetup::TMSetup(forms::TSystem& system, const forms::TSaverSettings& settings, forms::TSettingsStore& store)
    : system_(system), settings_(settings), store_(store) {}

const forms::TFormDesc& TMSetup::Description() const { return MSetupDescription(); }

void TMSetup::Attach(forms::TForm& form) { form_ = &form; }

forms::THandlerTable TMSetup::Handlers() {
    return {
        {"FormCreate", [this](forms::TEventArgs& a) { FormCreate(a); }},
        {"LogoImageClick", [this](forms::TEventArgs& a) { LogoImageClick(a); }},
        {"Label1Click", [this](forms::TEventArgs& a) { Label1Click(a); }},
        {"Label2Click", [this](forms::TEventArgs& a) { Label2Click(a); }},
        {"OkButtonClick", [this](forms::TEventArgs& a) { OkButtonClick(a); }},
        {"CancelButtonClick", [this](forms::TEventArgs& a) { CancelButtonClick(a); }},
    };
}

void TMSetup::FormCreate(forms::TEventArgs&) {
    forms::TLabel& link = form_->Label("Label2");
    link.SetCaption(MakerLink);  // the label measures the address and takes its size
    CentreLabel(link, form_->Width());
    CentreLabel(form_->Label("Label1"), form_->Width());
    form_->CheckBox("AnimateCheckBox").SetChecked(settings_.animateEveryMonitor);
}

// The address lives only in Label2's caption; all three clicks open it.
void TMSetup::OpenMakerLink() {
    system_.ShellExecute(*form_, "open", form_->Label("Label2").Caption(), forms::kShowMaximized);
}

void TMSetup::LogoImageClick(forms::TEventArgs&) { OpenMakerLink(); }
void TMSetup::Label1Click(forms::TEventArgs&) { OpenMakerLink(); }
void TMSetup::Label2Click(forms::TEventArgs&) { OpenMakerLink(); }

// A setting that cannot be stored is an error the form layer shows, with
// where and why; the dialog stays open, so the user can try again or cancel.
void TMSetup::OkButtonClick(forms::TEventArgs&) {
    forms::TSaverSettings settings;
    settings.animateEveryMonitor = form_->CheckBox("AnimateCheckBox").Checked();
    if (const std::string why = store_.Store(settings); !why.empty())
        throw std::runtime_error("The setting could not be stored (" + why + ").");
    form_->Close();
}

void TMSetup::CancelButtonClick(forms::TEventArgs&) { form_->Close(); }
