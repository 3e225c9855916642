// Compiled into a library that stands at the bottom of the layering: it declares a routine of
// the calibration tools by hand and calls it. The call check must find this upward call.
namespace kavo {
void automet();
void upward_call_probe() {
  automet();
}
}  // namespace kavo
