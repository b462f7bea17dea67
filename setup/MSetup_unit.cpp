// The setup dialog: its description and its handlers.
#include "setup/MSetup_unit.h"

const char* const MakerLink = "https://veltrane.example/";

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
    d.clientHeight = 186;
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

    d.components = {
        logo,
        Label("Label1", 8, 136, 147, 19, "Please visit our site", forms::clWindowText, "Label1Click"),
        Label("Label2", 8, 160, 33, 19, "Link", forms::clBlue, "Label2Click"),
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

TMSetup::TMSetup(forms::TSystem& system) : system_(system) {}

const forms::TFormDesc& TMSetup::Description() const { return MSetupDescription(); }

void TMSetup::Attach(forms::TForm& form) { form_ = &form; }

forms::THandlerTable TMSetup::Handlers() {
    return {
        {"FormCreate", [this](forms::TEventArgs& a) { FormCreate(a); }},
        {"LogoImageClick", [this](forms::TEventArgs& a) { LogoImageClick(a); }},
        {"Label1Click", [this](forms::TEventArgs& a) { Label1Click(a); }},
        {"Label2Click", [this](forms::TEventArgs& a) { Label2Click(a); }},
    };
}

void TMSetup::FormCreate(forms::TEventArgs&) {
    forms::TLabel& link = form_->Label("Label2");
    link.SetCaption(MakerLink);  // the label measures the address and takes its size
    CentreLabel(link, form_->Width());
    CentreLabel(form_->Label("Label1"), form_->Width());
}

// The address lives only in Label2's caption; all three clicks open it.
void TMSetup::OpenMakerLink() {
    system_.ShellExecute(*form_, "open", form_->Label("Label2").Caption(), forms::kShowMaximized);
}

void TMSetup::LogoImageClick(forms::TEventArgs&) { OpenMakerLink(); }
void TMSetup::Label1Click(forms::TEventArgs&) { OpenMakerLink(); }
void TMSetup::Label2Click(forms::TEventArgs&) { OpenMakerLink(); }
