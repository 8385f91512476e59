# A small project priced by hand: three concrete manholes of the starter
# library on the three nodes of one profile, estimated through a scheme of one
# element taking the manholes (the pipes' element has condition 0), a library
# position of one labour, one material and one equipment item, and a catalogue
# of those three, with the settings a fresh installation seeds (labour at the
# catalogue's rate, VAT 23 %):
#   per manhole 6 r-g x 35.00 + 1 szt. x 4200.00 + 0.5 m-g x 220.00 = 4520.00
#   netto 3 x 4520.00 = 13560.00, VAT 23 % = 3118.80, brutto 16678.80.
#   DRIVER, WORK_DIR (made anew)
include(${CMAKE_CURRENT_LIST_DIR}/fresh_home_common.cmake)

run(${DRIVER} library)
if(NOT out MATCHES "configuration\t([^\n]*)\n")
  message(FATAL_ERROR "no configuration folder in:\n${out}")
endif()
set(manhole "${CMAKE_MATCH_1}objects/studzienki/studnia-betonowa-dn1000.zeo")

set(c "¤")
string(ASCII 164 ansi)  # the same sign in the catalogue's code page
file(WRITE ${WORK_DIR}/three.zen
  "[p0]\nidp=1\nnazwa=Trzy\nrysuj=1\nnetworktype=k\nwiersze=5\n"
  "ter=112/112${c}111,5/111,5${c}111/111${c}\ndno=110/110${c}109,8/109,8${c}109,6/109,6${c}\n"
  "dlug=40${c}40${c}0${c}\nodl=0${c}40${c}80${c}\nmat=PVC${c}PVC${c}PVC${c}\nfi=200/200${c}200/200${c}200/200${c}\n"
  "obiekt=${c}${c}${c}\nwez=S1${c}S2${c}S3${c}\nid=1${c}2${c}3${c}\n[format]\nutf=1\n[sumps]\n[dane_proj]\n[rozne]\n")
run(${DRIVER} insert ${WORK_DIR}/three.zen 1 ${manhole} 2 ${manhole} 3 ${manhole} ${WORK_DIR}/three.zen)

file(WRITE ${WORK_DIR}/scheme.ini "[Studnie]\nel=1\n[studzienki]\n[Rurociągi]\nel=1\ncond=0\n[rury]\n")
file(WRITE ${WORK_DIR}/knrw.ini
  "[format]\nutf=1\n[studzienka fi 1000]\nopis=Studnia DN1000\nkat_jedn=20\n"
  "1=r${c}6${c}1\n2=m${c}1${c}300020\n3=s${c}0.5${c}10\n")
file(WRITE ${WORK_DIR}/catalog.rms
  "[rms]\nr${ansi}1${ansi}149${ansi}3500${ansi}Robotnik\nm${ansi}300${ansi}20${ansi}420000${ansi}Studnia DN1000\n"
  "s${ansi}10${ansi}148${ansi}22000${ansi}Koparka\n")
run(${DRIVER} estimate-make ${WORK_DIR}/three.zen ${WORK_DIR}/scheme.ini ${WORK_DIR}/knrw.ini ${WORK_DIR}/catalog.rms)
file(WRITE ${WORK_DIR}/estimate.txt "${out}")
if(NOT out MATCHES "^estimate 1: netto 13560\\.00 vat 3118\\.80 brutto 16678\\.80\n")
  message(FATAL_ERROR "the estimate is not the hand-computed 13560.00 + 3118.80 = 16678.80:\n${out}")
endif()
if(out MATCHES "\nwarning")
  message(FATAL_ERROR "the estimate warns:\n${out}")
endif()
