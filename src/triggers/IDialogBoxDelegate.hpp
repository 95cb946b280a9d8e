#pragma once

namespace QV {

// Something that wants to hear when a dialog box was dismissed.
class IDialogBoxDelegate {
public:
    virtual ~IDialogBoxDelegate() = default;
    virtual void DialogBoxDismissed() = 0;
};

} // namespace QV
