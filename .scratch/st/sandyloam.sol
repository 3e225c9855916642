 .Sol file: sandyloam, shared by its HRUs
 Soil Name: SANDYLOAM       
 Soil Hydrologic Group: A
 Maximum rooting depth [mm]:     1400.00
 Porosity fraction from which anions are excluded: 0.500
 Crack volume potential of soil: 0.050
 Texture 1       : SL-SL-LS
 Depth                [mm]:      250.00      700.00     1400.00
 Bulk Density Moist [g/cc]:        1.52        1.57        1.62
 Ave. AW Incl. Rock Frag  :        0.12        0.10        0.08
 Ksat. (est.)      [mm/hr]:       39.37       29.93       51.26
 Organic Carbon [weight %]:        1.16        0.47        0.18
 Clay           [weight %]:       12.00       10.00        6.00
 Silt           [weight %]:       25.00       20.00       12.00
 Sand           [weight %]:       63.00       70.00       82.00
 Rock Fragments   [vol. %]:        3.00        5.00        8.00
 Soil Albedo (Moist)      :        0.20        0.20        0.20
 Erosion K                :        0.22        0.22        0.22
 Salinity (EC, Form 5)    :        0.00        0.00        0.00
