// Placeholder so the support library always has a translation unit.
namespace rubout_test_support {
int Anchor() { return 0; }
}  // namespace rubout_test_support
