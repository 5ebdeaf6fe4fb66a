// What the dark-box window can be fitted with, the two apertures and the five filters, and the one
// place that says which picture is which: each fitting's picture in the bench's close-up of the
// window, the filter box window's hotspot that fits it, and the name the student reads.
#pragma once

#include <array>
#include <string_view>

#include "scene/form2_catalogue.h"
#include "scene/small_windows.h"

namespace lab {

struct Fitting {
    std::string_view name;  // "大光阑", "365 nm"
    int picture;            // on the bench, in the window close-up
    int boxItem;            // the hotspot of the filter box window that fits it
};

inline constexpr Fitting kLargerAperture{"大光阑", form2::Image5, form4::Label11};
inline constexpr Fitting kSmallerAperture{"小光阑", form2::Image6, form4::Label13};

inline constexpr Fitting kFilter365{"365 nm", form2::Image11, form4::Label3};
inline constexpr Fitting kFilter405{"405 nm", form2::Image10, form4::Label1};
inline constexpr Fitting kFilter436{"436 nm", form2::Image9, form4::Label7};
inline constexpr Fitting kFilter546{"546 nm", form2::Image7, form4::Label5};
inline constexpr Fitting kFilter577{"577 nm", form2::Image8, form4::Label9};

// The apertures, the larger first; the filters, the topmost picture first.
inline constexpr std::array<Fitting, 2> kApertures = {kLargerAperture, kSmallerAperture};
inline constexpr std::array<Fitting, 5> kFilters = {kFilter365, kFilter405, kFilter436, kFilter577,
                                                    kFilter546};

}  // namespace lab
