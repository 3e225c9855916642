// What the rest of the program may call of the climate: measured and generated weather.
#pragma once

#include <cstdint>

namespace kavo {

// Generated weather within a subbasin: of the HRUs that need a generated value, taken in
// order, the first of each subbasin generates it and the subbasin's later HRUs copy it. An HRU
// outside every subbasin (subbasin 0) always generates.
class FirstHruGenerates {
 public:
  // An HRU of subbasin sb needs the value: generate() when it is the first of its subbasin to
  // need it, copy() otherwise.
  template <class Generate, class Copy>
  void operator()(int32_t sb, Generate&& generate, Copy&& copy) {
    if (sb != 0 && sb == generated_sb_) {
      copy();
      return;
    }
    generate();
    generated_sb_ = sb;
  }

 private:
  int32_t generated_sb_ = 0;  // subbasin of the HRU that generated last (0: none yet)
};

// Daily climate of every HRU.
void clicon();
// Measured precipitation of the day.
void pmeas();
// Measured temperature of the day.
void tmeas();
// Measured solar radiation of the day.
void smeas();
// Measured relative humidity of the day.
void hmeas();
// Measured wind speed of the day.
void wmeas();
// Generated precipitation of HRU j.
void pgen(int32_t j);
// Generated sub-daily precipitation of HRU jj.
void pgenhr(int32_t jj);
// Generated weather of HRU j apart from precipitation.
void weatgn(int32_t j);
// Generated temperatures of HRU j.
void tgen(int32_t j);
// Generated cloud cover factor of HRU j.
void clgen(int32_t j);
// Generated solar radiation of HRU j.
void slrgen(int32_t j);
// Generated relative humidity of HRU j.
void rhgen(int32_t j);
// Generated wind speed of HRU j.
void wndgen(int32_t j);

}  // namespace kavo
