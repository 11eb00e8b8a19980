#pragma once
// Modal dialogs that hand the keyboard back. When a dialog closes, the window that
// was active before it is made active again, so that the control holding the focus
// there (most often the order grid) goes on receiving the keys the customer types.
// Without a window manager to do it, nothing else would.

class QDialog;

// QDialog::exec, then the window that was active before is activated again.
int ExecModal(QDialog& dialog);
