#pragma once
#include <QColor>
#include <functional>

class Form;
class GradientPanel;

// A colour as the platform writes it, $00BBGGRR.
constexpr QRgb from_tcolor(unsigned bgr) {
    return qRgb(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// The look of the windows.
namespace look {
constexpr unsigned kControlBackground = 0xFFD7D7;  // labels, edits, spin edits
constexpr unsigned kRadioGroupBackground = 0xFF9191;
constexpr unsigned kGradientFrom = 0xFF9191;
constexpr unsigned kGradientTo = 0xFFB9B9;
}  // namespace look

// The rules of the styling pass; each window applies its own set, kept beside the window.
enum StyleRule : unsigned {
    StylePanel = 1,          // plain panels paint their own background
    StyleLabel = 2,          // label background
    StyleRadioGroup = 4,     // radio group background
    StyleEdit = 8,           // edit background
    StyleSpinEdit = 16,      // spin edit background
    StyleGradientPanel = 32  // bevels, gradient, mouse handlers, cursor
};

// The mouse enter and leave handlers that the styling pass puts on every gradient panel.
// They belong to the editor window, which installs them when it is created.
struct PanelMouseHandlers {
    std::function<void(GradientPanel*)> enter;
    std::function<void(GradientPanel*)> leave;
};
PanelMouseHandlers& panel_mouse_handlers();

// The styling pass: every component of the window, in creation order, gets the rules of
// the set that its class matches. Creates, frees and removes nothing.
void applique_style(Form& window, unsigned rules);
