#########################
# switch #   2
set xrange [ 43210.06: 43218.06]
set yrange [ -3: 3]
set xlabel "UT time (sec)"
set ylabel "Position offset (arcsec)"
set title "position.dat --- switch #   2"
set arrow from 43212.06,-3 to  43212.06,3 nohead lt 0
set arrow from 43212.56,-3 to  43212.56,3 nohead lt 0
set arrow from 43212.56,0.6 to  43214.56,0.6 nohead lt 0
set arrow from 43212.56,-0.6 to  43214.56,-0.6 nohead lt 0
plot "pointingProbePlot.dat" using ($01):($02) axes x1y1 title "Az cmd - on TE" with lines lw  2 lt 3, \
"pointingProbePlot.dat" using ($01):($03) title "El cmd - on TE" with lines lw  2 lt 1 , \
"pointingProbePlot.dat" using ($01):($04) title "Total position error" with lines lw  2 lt 2
pause 1
#pause -1 "Hit return to continue and crtl-C to stop:"
 
#########################
# switch #   4
set xrange [ 43220.14: 43228.14]
set yrange [ -3: 3]
set xlabel "UT time (sec)"
set ylabel "Position offset (arcsec)"
set title "position.dat --- switch #   4"
set arrow from 43222.14,-3 to  43222.14,3 nohead lt 0
set arrow from 43222.64,-3 to  43222.64,3 nohead lt 0
set arrow from 43222.64,0.6 to  43224.64,0.6 nohead lt 0
set arrow from 43222.64,-0.6 to  43224.64,-0.6 nohead lt 0
plot "pointingProbePlot.dat" using ($01):($02) axes x1y1 title "Az cmd - on TE" with lines lw  2 lt 3, \
"pointingProbePlot.dat" using ($01):($03) title "El cmd - on TE" with lines lw  2 lt 1 , \
"pointingProbePlot.dat" using ($01):($04) title "Total position error" with lines lw  2 lt 2
pause 1
#pause -1 "Hit return to continue and crtl-C to stop:"
 
exit
