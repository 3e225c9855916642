 .Sol file: sandyloam, shared by its HRUs
 Soil Name: SANDYLOAM       
 Soil Hydrologic Group: A
 Maximum rooting depth [mm]:     1400.00
 Porosity fraction from which anions are excluded: 0.500
 Crack volume potential of soil: 0.050
 Texture 1       : SL-SL-LS
 Depth                [mm]:      250.00      700.00     1400.00
 Bulk Density Moist [g/cc]:        1.48        1.55        1.60
 Ave. AW Incl. Rock Frag  :        0.12        0.10        0.08
 Ksat. (est.)      [mm/hr]:       46.67       36.18       59.25
 Organic Carbon [weight %]:        1.00        0.47        0.19
 Clay           [weight %]:       12.00       10.00        6.00
 Silt           [weight %]:       25.00       20.00       12.00
 Sand           [weight %]:       63.00       70.00       82.00
 Rock Fragments   [vol. %]:        3.00        5.00        8.00
 Soil Albedo (Moist)      :        0.20        0.20        0.20
 Erosion K                :        0.22        0.22        0.22
 Salinity (EC, Form 5)    :        0.00        0.00        0.00
