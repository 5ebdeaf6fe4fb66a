// The tester's four measurement values, kept by the laboratory for the whole run.
#pragma once

namespace lab {

struct Measurements {
    int ZeroDrift = 0;               // zero reading, hundredths of a readout unit
    double CalibrationReading = 0;   // reading at the calibrate marks
    double PhotoCurrent = 0;         // current through the phototube, the model's own unit
    int VoltageCentivolts = 0;       // voltage across the phototube, hundredths of a volt
};

}  // namespace lab
