#pragma once

// What a deployment needs of the wizard window: its progress bar and a repaint after the
// descriptor editor closes. The controller's full window interface extends it.
class IDeployForm {
 public:
  virtual ~IDeployForm() = default;
  // Makes the progress bar visible and sets it (0 to 100).
  virtual void showProgress(int percent) = 0;
  virtual void refresh() = 0;
};
