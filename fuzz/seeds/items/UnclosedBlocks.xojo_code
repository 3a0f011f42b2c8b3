#tag Class
Protected Class Open
	#tag Method, Flags = &h0
		Sub Run0()
	#tag Property, Flags = &h0
		P0 As Integer
	#tag EndProperty
	#tag Method, Flags = &h0
		Sub Run1()
	#tag Property, Flags = &h0
		P1 As Integer
	#tag EndProperty
	#tag Method, Flags = &h0
		Sub Run2()
	#tag Property, Flags = &h0
		P2 As Integer
	#tag EndProperty
	#tag Method, Flags = &h0
		Sub Run3()
	#tag Property, Flags = &h0
		P3 As Integer
	#tag EndProperty
	#tag Method, Flags = &h0
		Sub Run4()
	#tag Property, Flags = &h0
		P4 As Integer
	#tag EndProperty
	#tag Method, Flags = &h0
		Sub Run5()
	#tag Property, Flags = &h0
		P5 As Integer
	#tag EndProperty
	#tag Method, Flags = &h0
		Sub Run6()
	#tag Property, Flags = &h0
		P6 As Integer
	#tag EndProperty
	#tag Method, Flags = &h0
		Sub Run7()
	#tag Property, Flags = &h0
		P7 As Integer
	#tag EndProperty
	#tag Method, Flags = &h0
		Sub Run8()
	#tag Property, Flags = &h0
		P8 As Integer
	#tag EndProperty
	#tag Method, Flags = &h0
		Sub Run9()
	#tag Property, Flags = &h0
		P9 As Integer
	#tag EndProperty
	#tag Method, Flags = &h0
		Sub Run10()
	#tag Property, Flags = &h0
		P10 As Integer
	#tag EndProperty
	#tag Method, Flags = &h0
		Sub Run11()
	#tag Property, Flags = &h0
		P11 As Integer
	#tag EndProperty
	#tag Method, Flags = &h0
		Sub Run12()
	#tag Property, Flags = &h0
		P12 As Integer
	#tag EndProperty
	#tag Method, Flags = &h0
		Sub Run13()
	#tag Property, Flags = &h0
		P13 As Integer
	#tag EndProperty
	#tag Method, Flags = &h0
		Sub Run14()
	#tag Property, Flags = &h0
		P14 As Integer
	#tag EndProperty
	#tag Method, Flags = &h0
		Sub Run15()
	#tag Property, Flags = &h0
		P15 As Integer
	#tag EndProperty
	#tag Method, Flags = &h0
		Sub Run16()
	#tag Property, Flags = &h0
		P16 As Integer
	#tag EndProperty
	#tag Method, Flags = &h0
		Sub Run17()
	#tag Property, Flags = &h0
		P17 As Integer
	#tag EndProperty
	#tag Method, Flags = &h0
		Sub Run18()
	#tag Property, Flags = &h0
		P18 As Integer
	#tag EndProperty
	#tag Method, Flags = &h0
		Sub Run19()
	#tag Property, Flags = &h0
		P19 As Integer
	#tag EndProperty
End Class
#tag EndClass
