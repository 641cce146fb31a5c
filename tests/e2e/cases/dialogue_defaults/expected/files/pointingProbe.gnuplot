#########################
# switch #   1
set xrange [ 43200.46: 43208.46]
set yrange [ -3: 3]
set xlabel "UT time (sec)"
set ylabel "Position offset (arcsec)"
set title "position.dat --- switch #   1"
set arrow from 43202.46,-3 to  43202.46,3 nohead lt 0
set arrow from 43202.96,-3 to  43202.96,3 nohead lt 0
set arrow from 43202.96,0.6 to  43204.96,0.6 nohead lt 0
set arrow from 43202.96,-0.6 to  43204.96,-0.6 nohead lt 0
plot "pointingProbePlot.dat" using ($01):($02) axes x1y1 title "Az cmd - on TE" with lines lw  2 lt 3, \
"pointingProbePlot.dat" using ($01):($03) title "El cmd - on TE" with lines lw  2 lt 1 , \
"pointingProbePlot.dat" using ($01):($04) title "Total position error" with lines lw  2 lt 2
pause 1
#pause -1 "Hit return to continue and crtl-C to stop:"
 
#########################
# switch #   2
set xrange [ 43205.74: 43213.74]
set yrange [ -3: 3]
set xlabel "UT time (sec)"
set ylabel "Position offset (arcsec)"
set title "position.dat --- switch #   2"
set arrow from 43207.74,-3 to  43207.74,3 nohead lt 0
set arrow from 43208.24,-3 to  43208.24,3 nohead lt 0
set arrow from 43208.24,0.6 to  43210.24,0.6 nohead lt 0
set arrow from 43208.24,-0.6 to  43210.24,-0.6 nohead lt 0
plot "pointingProbePlot.dat" using ($01):($02) axes x1y1 title "Az cmd - on TE" with lines lw  2 lt 3, \
"pointingProbePlot.dat" using ($01):($03) title "El cmd - on TE" with lines lw  2 lt 1 , \
"pointingProbePlot.dat" using ($01):($04) title "Total position error" with lines lw  2 lt 2
pause 1
#pause -1 "Hit return to continue and crtl-C to stop:"
 
#########################
# switch #   3
set xrange [ 43211.02: 43219.02]
set yrange [ -3: 3]
set xlabel "UT time (sec)"
set ylabel "Position offset (arcsec)"
set title "position.dat --- switch #   3"
set arrow from 43213.02,-3 to  43213.02,3 nohead lt 0
set arrow from 43213.52,-3 to  43213.52,3 nohead lt 0
set arrow from 43213.52,0.6 to  43215.52,0.6 nohead lt 0
set arrow from 43213.52,-0.6 to  43215.52,-0.6 nohead lt 0
plot "pointingProbePlot.dat" using ($01):($02) axes x1y1 title "Az cmd - on TE" with lines lw  2 lt 3, \
"pointingProbePlot.dat" using ($01):($03) title "El cmd - on TE" with lines lw  2 lt 1 , \
"pointingProbePlot.dat" using ($01):($04) title "Total position error" with lines lw  2 lt 2
pause 1
#pause -1 "Hit return to continue and crtl-C to stop:"
 
exit
