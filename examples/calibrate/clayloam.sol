 .Sol file: clayloam, shared by its HRUs
 Soil Name: CLAYLOAM        
 Soil Hydrologic Group: C
 Maximum rooting depth [mm]:     1500.00
 Porosity fraction from which anions are excluded: 0.500
 Crack volume potential of soil: 0.400
 Texture 1       : CL-CL-C-C
 Depth                [mm]:      200.00      500.00     1000.00     1500.00
 Bulk Density Moist [g/cc]:        1.40        1.46        1.51        1.54
 Ave. AW Incl. Rock Frag  :        0.17        0.15        0.13        0.12
 Ksat. (est.)      [mm/hr]:        4.84        2.49        1.03        0.69
 Organic Carbon [weight %]:        1.67        0.99        0.41        0.20
 Clay           [weight %]:       32.00       36.00       42.00       45.00
 Silt           [weight %]:       36.00       34.00       30.00       28.00
 Sand           [weight %]:       32.00       30.00       28.00       27.00
 Rock Fragments   [vol. %]:        1.00        2.00        3.00        5.00
 Soil Albedo (Moist)      :        0.13        0.13        0.13        0.13
 Erosion K                :        0.28        0.28        0.28        0.28
 Salinity (EC, Form 5)    :        0.00        0.00        0.00        0.00
