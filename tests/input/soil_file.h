// Writers of soil and soil-chemistry files in their fixed-column layout, for the soil tests.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace kavo::test {

// `label` cut or blank-padded to w columns.
inline std::string pad(std::string label, size_t w) {
  label.resize(w, ' ');
  return label;
}

// A layer line: 27 columns of label, then one "F12.2" field per value.
inline std::string layer_line(const std::string& label, const std::vector<float>& values) {
  std::string line = pad(label, 27);
  char buf[32];
  for (float v : values) {
    std::snprintf(buf, sizeof buf, "%12.2f", static_cast<double>(v));
    line += buf;
  }
  return line + "\n";
}

// The content of one soil file.
struct SoilSpec {
  std::string name = "LOAM";
  std::string group = "B";
  float zmx = 0.0f;  // maximum rooting depth [mm]
  float anion = 0.5f;
  float crk = 0.0f;
  std::vector<float> z = {300.0f, 600.0f, 1000.0f};
  std::vector<float> bd = {1.5f, 1.5f, 1.5f};
  std::vector<float> awc = {0.15f, 0.15f, 0.15f};
  std::vector<float> k = {10.0f, 10.0f, 10.0f};
  std::vector<float> cbn = {1.0f, 0.5f, 0.2f};
  std::vector<float> clay = {20.0f, 20.0f, 20.0f};
  float silt = 40.0f, sand = 40.0f, rock = 0.0f, alb = 0.2f, usle_k = 0.3f;
  bool ec_line = true;  // the optional last line
};

inline std::string soil_text(const SoilSpec& s) {
  char buf[64];
  std::string t = "heading of the soil file\n";
  t += " Soil Name: " + s.name + "\n";
  t += " Soil Hydrologic Group: " + s.group + "\n";
  std::snprintf(buf, sizeof buf, "%12.2f", static_cast<double>(s.zmx));
  t += pad(" Maximum rooting depth(m) :", 28) + buf + "\n";
  std::snprintf(buf, sizeof buf, "%5.3f", static_cast<double>(s.anion));
  t += pad(" Porosity fraction from which anions are excluded:", 51) + buf + "\n";
  std::snprintf(buf, sizeof buf, "%5.3f", static_cast<double>(s.crk));
  t += pad(" Crack volume potential of soil:", 33) + buf + "\n";
  t += " Texture 1                :\n";
  t += layer_line(" Depth                [mm]:", s.z);
  t += layer_line(" Bulk Density Moist [g/cc]:", s.bd);
  t += layer_line(" Ave. AW Incl. Rock Frag  :", s.awc);
  t += layer_line(" Ksat. (est.)      [mm/hr]:", s.k);
  t += layer_line(" Organic Carbon [weight %]:", s.cbn);
  t += layer_line(" Clay           [weight %]:", s.clay);
  t += layer_line(" Silt           [weight %]:", {s.silt});
  t += layer_line(" Sand           [weight %]:", {s.sand});
  t += layer_line(" Rock Fragments   [vol. %]:", {s.rock});
  t += layer_line(" Soil Albedo (Moist)      :", {s.alb});
  t += layer_line(" Erosion K                :", {s.usle_k});
  if (s.ec_line)
    t += layer_line(" Salinity (EC, Form 5)    :", std::vector<float>(s.z.size(), 0.0f));
  return t;
}

}  // namespace kavo::test
