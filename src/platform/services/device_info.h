#pragma once
// What the game reports about the device it runs on.

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// The device's name, model, operating system, language and installation identifier.
class DeviceInfo {
 public:
  virtual ~DeviceInfo() = default;
  /// The name the owner gave the device (the host name here).
  virtual std::string DeviceName() const = 0;
  /// The hardware model, or "Unknown".
  virtual std::string DeviceModel() const = 0;
  /// The operating system with its version.
  virtual std::string OperatingSystem() const = 0;
  /// The system language in English words ("English", "French"); empty when unknown.
  virtual std::string SystemLanguage() const = 0;
  /// The system locale as the system writes it ("fr_CA.UTF-8", "pt_BR"); empty when unknown.
  virtual std::string SystemLocale() const { return {}; }
  /// An identifier of this installation, stable across runs.
  virtual std::string UniqueIdentifier() const = 0;
};

/// Fixed answers, for tests.
struct FakeDeviceInfo : DeviceInfo {
  /// Answer of DeviceName.
  std::string name = "test-device";
  /// Answer of DeviceModel.
  std::string model = "Test Model";
  /// Answer of OperatingSystem.
  std::string operatingSystem = "Test OS 1.0";
  /// Answer of SystemLanguage.
  std::string language = "English";
  /// Answer of SystemLocale.
  std::string locale = "en_US";
  /// Answer of UniqueIdentifier.
  std::string uniqueIdentifier = "0123456789abcdef0123456789abcdef";
  std::string DeviceName() const override { return name; }
  std::string DeviceModel() const override { return model; }
  std::string OperatingSystem() const override { return operatingSystem; }
  std::string SystemLanguage() const override { return language; }
  std::string SystemLocale() const override { return locale; }
  std::string UniqueIdentifier() const override { return uniqueIdentifier; }
};

/// Reads a Linux machine: host name, DMI product name, os-release and kernel, the locale
/// variables, and an identifier made once per installation and kept in the data folder.
class LinuxDeviceInfo : public DeviceInfo {
 public:
  /// `dataDir` holds the identifier file "device_id" (created owner-only on first use).
  explicit LinuxDeviceInfo(std::string dataDir) : dataDir_(std::move(dataDir)) {}
  std::string DeviceName() const override;
  std::string DeviceModel() const override;
  std::string OperatingSystem() const override;
  std::string SystemLanguage() const override;
  /// LC_ALL, LC_MESSAGES or LANG, the first that is set. (The browser page's runtime sets
  /// LANG from the browser's language.)
  std::string SystemLocale() const override;
  /// 32 random hex digits, made on first use. Not derived from any hardware or machine id, so
  /// it identifies the installation and nothing else.
  /// Read or made once per run; a failure to store it is logged once.
  std::string UniqueIdentifier() const override;

 private:
  std::string dataDir_;
  mutable std::mutex identifierMutex_;
  mutable std::optional<std::string> identifier_;
};

/// The English name of the language of a locale value such as "fr_FR.UTF-8" or "pt_BR";
/// empty for "C", "POSIX", empty text and languages it does not know.
std::string LanguageNameFromLocale(std::string_view locale);

/// Reads a stored identifier file, or makes one with 32 random hex digits (0600) when the file
/// is missing or does not hold such an identifier. Empty when nothing can be stored, with the
/// reason in `error`; it logs nothing, so the caller names what the identifier is for.
std::string LoadOrCreateIdentifier(const std::string& path, std::string* error = nullptr);

}  // namespace platform
