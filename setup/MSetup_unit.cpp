// The setup dialog: its description and its handlers.
#include "setup/MSetup_unit.h"

const char* const MakerLink = "https://veltrane.example/";

namespace {

vcl::TFontDesc LabelFont(vcl::TColor color) {
    vcl::TFontDesc font;
    font.name = "Arial";
    font.height = -16;
    font.bold = true;
    font.fixedPitch = true;
    font.color = color;
    return font;
}

vcl::TComponentDesc Label(const char* name, int left, int top, int width, int height, const char* caption,
                          vcl::TColor color, const char* onClick) {
    vcl::TComponentDesc c;
    c.kind = vcl::TComponentKind::Label;
    c.name = name;
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    c.caption = caption;
    c.autoSize = true;
    c.parentFont = false;
    c.font = LabelFont(color);
    c.cursor = vcl::TCursor::crHandPoint;
    c.events = {{vcl::TEvent::OnClick, onClick}};
    return c;
}

vcl::TFormDesc MakeDescription() {
    vcl::TFormDesc d;
    d.name = "MSetup";
    d.className = "TMSetup";
    d.caption = "Veltrane Screensaver 1.0";
    d.borderStyle = vcl::TBorderStyle::bsSingle;
    d.borderIcons = {/*systemMenu=*/true, /*minimize=*/false, /*maximize=*/false};
    d.color = vcl::clBtnFace;
    d.position = vcl::TPosition::poScreenCenter;
    d.icon = "MAINICON";
    d.font.name = "MS Sans Serif";
    d.font.height = -11;
    d.clientWidth = 292;
    d.clientHeight = 186;
    d.pixelsPerInch = 96;
    d.textHeight = 13;
    d.events = {{vcl::TEvent::OnCreate, "FormCreate"}};

    vcl::TComponentDesc logo;
    logo.kind = vcl::TComponentKind::Image;
    logo.name = "LogoImage";
    logo.left = 76;
    logo.top = 10;
    logo.width = 152;
    logo.height = 112;
    logo.autoSize = true;
    logo.picture = "MINIBMP";
    logo.cursor = vcl::TCursor::crHandPoint;
    logo.events = {{vcl::TEvent::OnClick, "LogoImageClick"}};

    d.components = {
        logo,
        Label("Label1", 8, 136, 147, 19, "Please visit our site", vcl::clWindowText, "Label1Click"),
        Label("Label2", 8, 160, 33, 19, "Link", vcl::clBlue, "Label2Click"),
    };
    return d;
}

// Both labels are centred on the dialog's outer width, frame included.
void CentreLabel(vcl::TLabel& label, int dialogWidth) { label.SetLeft(CentredLeft(dialogWidth, label.Width())); }

}  // namespace

int CentredLeft(int dialogWidth, int labelWidth) {
    // C++ integer division truncates toward zero: a difference of -3 gives -1.
    return (dialogWidth - labelWidth) / 2;
}

const vcl::TFormDesc& MSetupDescription() {
    static const vcl::TFormDesc desc = MakeDescription();
    return desc;
}

TMSetup::TMSetup(vcl::TSystem& system) : system_(system) {}

const vcl::TFormDesc& TMSetup::Description() const { return MSetupDescription(); }

void TMSetup::Attach(vcl::TForm& form) { form_ = &form; }

vcl::THandlerTable TMSetup::Handlers() {
    return {
        {"FormCreate", [this](vcl::TEventArgs& a) { FormCreate(a); }},
        {"LogoImageClick", [this](vcl::TEventArgs& a) { LogoImageClick(a); }},
        {"Label1Click", [this](vcl::TEventArgs& a) { Label1Click(a); }},
        {"Label2Click", [this](vcl::TEventArgs& a) { Label2Click(a); }},
    };
}

void TMSetup::FormCreate(vcl::TEventArgs&) {
    vcl::TLabel& link = form_->Label("Label2");
    link.SetCaption(MakerLink);  // the label measures the address and takes its size
    CentreLabel(link, form_->Width());
    CentreLabel(form_->Label("Label1"), form_->Width());
}

// The address lives only in Label2's caption; all three clicks open it.
void TMSetup::OpenMakerLink() {
    system_.ShellExecute(*form_, "open", form_->Label("Label2").Caption(), vcl::kShowMaximized);
}

void TMSetup::LogoImageClick(vcl::TEventArgs&) { OpenMakerLink(); }
void TMSetup::Label1Click(vcl::TEventArgs&) { OpenMakerLink(); }
void TMSetup::Label2Click(vcl::TEventArgs&) { OpenMakerLink(); }
